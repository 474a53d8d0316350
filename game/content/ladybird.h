#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/sides.h"
#include "game/board/explosion_parameters.h"
#include "game/content/ingredient.h"

#include <memory>
#include <optional>
#include <vector>

namespace KMatchThree::inline Core {

class Slot;

// An ingredient that lives: after each player move it turns to a neighbouring chip, eats it and
// walks into its cell. Collected, it turns upward and flies off the board instead.
class Ladybird final : public Ingredient {
public:
    // The slots that the ladybirds of one move may still eat, shared by all of them so that no
    // two eat the same chip.
    using Targets = std::shared_ptr<std::vector<std::shared_ptr<Slot>>>;

    // Once a move, after its matches have settled, every ladybird that was not moved since it
    // last settled eats at the same time.
    class LadybirdMoveReaction final : public Reaction {
    public:
        int GetPriority() const override { return 3; }
        Type GetReactionType() const override { return Type::Move; }
        Routine React() override;
    };

    // Brings the board's move reaction, and faces a straight side that it draws.
    void OnAddToSpace(Space& space) override;
    // Its first cell becomes the one where it last settled.
    void OnChangeSlot() override;

    // One walk: it draws one of its neighbours among the targets, takes it off the list, turns to
    // it, eats its chip, taking its cell at once, and walks there. Without such a neighbour, or
    // when the cell no longer holds a chip that it may eat once it has turned, it stays.
    Routine Move(Targets targets);
    // It turns upward, leaves its slot and flies off for 4 s; it is not killed.
    Routine Collecting() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::optional<int2> lastCoord;
    Side side = Side::Right;
    // The push at the ladybird as it starts to walk or takes off.
    ExplosionParameters moveExplosion;

private:
    // Turns its direction from one angle to the other the short way round, over 0.3 s.
    Routine Turning(float from, float to);
    void SetSorting(int order) const;
};

} // namespace KMatchThree::inline Core
