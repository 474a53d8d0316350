#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kovalt::inline Engine {

namespace {

// About 24 dB a second: slow enough not to follow the waves of a low note.
constexpr float recoveryPerBlock = 1.004f;

} // namespace

void Limiter::Process(std::span<float> samples) {
    for (float& sample : samples) {
        const float progress = static_cast<float>(position % blockSize) / blockSize;
        sample = std::exchange(delayed[position], sample) * std::lerp(startGain, endGain, progress);
        position = (position + 1) % delayed.size();
        if (position % blockSize == 0)
            PlanNextBlock();
    }
}

void Limiter::PlanNextBlock() {
    float peak = ceiling;
    for (const float sample : delayed)
        peak = std::max(peak, std::abs(sample));
    startGain = endGain;
    endGain = std::min(ceiling / peak, startGain * recoveryPerBlock);
}

} // namespace Kovalt::inline Engine
