#pragma once

#include "game/board/explosion_parameters.h"
#include "game/content/field_booster.h"

namespace KMatchThree::inline Core {

// A field booster that hits one tapped slot as the player's own hand would, at the moment its
// animation strikes, inside a matching pass, so that gravity and matching follow as after a move.
// It is spent as the slot is chosen.
class LollipopBooster final : public FieldBoosterSlotBased {
public:
    // After the entries of a field booster: "hitBouncing".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // A slot whose current content can be destroyed.
    bool FilterSlot(const Slot& slot) const override;
    Routine SlotLogic(std::shared_ptr<Slot> slot) override;
    bool IsAutoredeem() const override { return true; }

    // The push at the slot as it is hit.
    ExplosionParameters hitBouncing;

private:
    // Every call of the animation hits the slot once more.
    void HitSlot(const std::shared_ptr<Slot>& slot);

    bool hit = false;
};

} // namespace KMatchThree::inline Core
