#pragma once

#include "game/board/explosion_parameters.h"
#include "game/content/chip_mix.h"
#include "game/content/jumping_bomb.h"

#include <memory>

namespace KMatchThree::inline Core {

// The mix of two jumping bombs: it claims the best slots of the board by the slot rating and
// sends one flight to each at once, and each flight hits its slot as it lands. Its "effectName"
// is the body of those flights, which only they show.
class JumpingMix final : public ChipMix {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The colour of the flights. It is the mix's own: the colour of the chip mix stays none.
    ItemColorInfo colorInfo = ItemColorInfo::None;
    int count = 3;
    // Pushes the chips around the mix as a flight takes off, and again as it lands.
    ExplosionParameters startExplosion;
    ExplosionParameters endExplosion;
    std::shared_ptr<JumpingBomb::SlotRating> rating;

protected:
    bool EmitsOwnEffect() const override { return false; }
    Routine Logic() override;
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override;

private:
    Routine Jump(std::shared_ptr<Slot> target);
    // What a completed flight does.
    void Land(const std::shared_ptr<Slot>& target);
};

} // namespace KMatchThree::inline Core
