#include "engine/particles/particle_random.h"

#include "engine/core/global.h"
#include "engine/scene/field_codec.h"

#include <cmath>
#include <numbers>

namespace Kovalt::inline Engine {
namespace {

struct Seeds {
    std::mt19937 source;
};

} // namespace

RandomRange RandomRange::Read(const DataNode& node) {
    const auto bounds = ReadValue<Vector2>(node);
    return {bounds[0], bounds[1]};
}

ParticleRandom::ParticleRandom() : engine(Global<Seeds>().source()) {}

float ParticleRandom::Fraction() {
    // The high bits are the good ones, and a float holds 24 of them.
    return static_cast<float>(engine() >> 40) / (1 << 24);
}

float ParticleRandom::Within(RandomRange range) {
    return std::lerp(range.from, range.to, Fraction());
}

float ParticleRandom::SpreadOver(RandomRange range) {
    // Steps of the golden ratio always land in one of the widest gaps left so far.
    spread = std::fmod(spread + std::numbers::phi_v<float>, 1.f);
    return std::lerp(range.from, range.to, spread);
}

std::size_t ParticleRandom::Index(std::size_t count) {
    return static_cast<std::size_t>(double{Fraction()} * count);
}

} // namespace Kovalt::inline Engine
