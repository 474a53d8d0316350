#pragma once

#include "base/utilities/sides.h"
#include "game/board/explosion_parameters.h"
#include "game/content/chip_mix.h"
#include "game/presentation/line_explosion.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

// The mix of two chips that fires lines from its cell as a line bomb does, after a short pause
// in which the player sees the two meet. Its lines start at its own cell, so that a band of them
// also takes the cells beside it.
class LineExplosionMix final : public ChipMix {
public:
    // The pause before the lines go, and the seconds between two rings.
    static constexpr float pause = .2f;
    static constexpr float ringTime = .05f;

    // The sides of `side`, counter-clockwise from the right.
    std::vector<Side> SelectedSides() const;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int waveOffset = 0;
    ExplosionParameters explosion;
    // The lines walked, for the effect, which waits for them.
    std::shared_ptr<LinedExplosionLogicProvider::Lines> lineInfos =
        std::make_shared<LinedExplosionLogicProvider::Lines>();
    Side side = Side::Null;

protected:
    std::vector<std::shared_ptr<IEffectCallback>> GetEffectCallbacks() const override;
    Routine Logic() override;
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override;
};

} // namespace KMatchThree::inline Core
