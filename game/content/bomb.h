#pragma once

#include "game/board/explosion_parameters.h"
#include "game/content/chip.h"

#include <string>

namespace KMatchThree::inline Core {

class Field;
class Slot;

// Puts a bomb that a script or a bonus hands out into the slot, at its centre: in the colour given
// when that is a known one, else in its own, and born at the given match date, so that it counts
// as older than the next match.
void PlaceScriptBomb(Field& board, Slot& slot, const std::shared_ptr<SlotContent>& bomb,
                     const ItemColorInfo& colour, int birthDate);

// Which actions of the player set a bomb off besides a hit. A bomb answers an action of type T
// when its own flags hold every flag of T.
enum class BombActivationType : int { Default = 0, DoubleTap = 1, Swap = 2 };

// The base of every bomb: a chip that falls, swaps and matches like any other, and whose
// destruction is an explosion of its own kind.
class BombChipBase : public Destroyable<Chip, IDestroyable> {
public:
    // Runs the explosion, inside the destruction that holds the matching pool's ticket.
    Routine Destroying() override;

    // Whether a player's action of the type sets it off.
    bool Accepts(BombActivationType action) const;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    BombActivationType activationType = BombActivationType::Default;
    // The sprite that previews this bomb over the chips of a pending match.
    std::string overlayID;

protected:
    BombChipBase() = default;

    virtual Routine Exploding() = 0;
};

// The plain coloured bomb: it hits its eight neighbours and its own slots at once, pushes the
// chips around it, and books the points of its whole explosion itself.
class Bomb final : public BombChipBase, public IColored {
public:
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }

    // Keeps its reward for its own explosion, so that whoever hits it earns nothing for it.
    void OnAddToSpace(Space& space) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    ExplosionParameters explosion;
    int scorePoints = 0;

protected:
    Routine Exploding() override;
};

} // namespace KMatchThree::inline Core
