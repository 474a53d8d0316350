#pragma once

#include "game/board/explosion_parameters.h"
#include "game/content/chip_mix.h"

namespace KMatchThree::inline Core {

// The mix of two chips that becomes one large square blast: it hits the square rings around its
// cell one after another, so that the blast is seen spreading outwards.
class ExplosionMix final : public ChipMix {
public:
    // The seconds between two rings.
    static constexpr float ringTime = .02f;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The rings hit around the centre, which the mix itself leaves alone.
    int distance = 2;
    ExplosionParameters explosion;

protected:
    Routine Logic() override;
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override;
};

} // namespace KMatchThree::inline Core
