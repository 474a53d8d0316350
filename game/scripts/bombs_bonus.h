#pragma once

#include "game/board/explosion_parameters.h"
#include "game/board/slot_content.h"
#include "game/scripts/complete_bonus.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class BombChipBase;
class Chip;
class Slot;
class Slots;

// Turns the moves that are left, up to `count` in a pass, into bombs on plain chips, one move a
// bomb, and then sets off the bombs of matches and scripts one after another. Bombs of the level's
// design and of chip generators stay where they are.
class BombsBonus final : public CompleteBonus {
public:
    // The emission types whose bombs it sets off: all but that of the chip generators.
    static constexpr int hitBombMask = ~static_cast<int>(SlotContent::EmitType::Generated);

    static bool IsEligible(const SlotContent& content);

    // Complete without bombs to place, and once no move is left and no bomb remains to set off.
    bool IsComplete() override;
    // Places this pass's bombs and starts HitBombs on the board's core.
    Routine Logic() override;
    // Under a matching ticket, sets off the eligible bombs that lie on top of their slots, one at a
    // time, until none is left.
    Routine HitBombs();

    // Takes the board's gameplay and slots, and the catalogue's bombs of its IDs.
    void OnAddToSpace(Space& space) override;

    // "count", "bombs" and "explosion" after the entries of a bonus.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = 8;
    std::vector<std::string> bombIDs;
    // The bombs of those IDs, in catalogue order.
    std::vector<std::shared_ptr<Chip>> bombs;
    // Pushes the chips around a bomb as it is placed.
    ExplosionParameters explosion;

private:
    struct Candidate {
        std::shared_ptr<Slot> slot;
        std::shared_ptr<BombChipBase> bomb;
    };

    // The eligible bombs, visible and not yet going off, that are their slots' current contents.
    std::vector<Candidate> GetCandidates() const;
    // Places one bomb for a move; false when no plain chip is left for it.
    bool PlaceBomb(std::vector<std::shared_ptr<Slot>>& targets);
    bool AllowToWait() const;

    std::weak_ptr<Slots> slots;
    // Set by a pass that found nothing left to do. A bomb that lies under another content, and so
    // can never be set off, must not keep the passes coming.
    bool exhausted = false;
};

} // namespace KMatchThree::inline Core
