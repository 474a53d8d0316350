#pragma once

#include "game/board/explosion_parameters.h"
#include "game/content/field_booster.h"

namespace KMatchThree::inline Core {

class Chip;

// A field booster that gathers every chip of the board into a swirl in its middle, shuffles them
// there with the gameplay's shuffle, and flies them out to their new slots. Any occupied slot
// starts it. It is spent only when the shuffle succeeds.
class ShuffleBooster final : public FieldBoosterSlotBased {
public:
    // After the entries of a field booster: "putChipBouncing".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // A slot with a current content.
    bool FilterSlot(const Slot& slot) const override;
    // Each stage waits for the animation's "Open", or for its end, so that an animation that
    // called too early, or never, cannot keep the chips hidden.
    Routine SlotLogic(std::shared_ptr<Slot> slot) override;
    bool IsAutoredeem() const override { return false; }

    // Flies the chip in an arc to the point, after a short random delay, in 1 s or 1.5 s.
    Routine MoveChip(std::shared_ptr<Chip> chip, Vector2 targetPosition);

    // The push where a chip lands on its way back.
    ExplosionParameters putChipBouncing;

private:
    bool open = false;
};

} // namespace KMatchThree::inline Core
