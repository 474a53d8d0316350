#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace Kovalt::inline Engine {

// Keeps interleaved stereo below full scale, however many sounds pile up in it. It delays the
// signal by some milliseconds, so that it can turn down smoothly ahead of a peak and never has to
// flatten one. A signal that stays below the ceiling is only delayed.
class Limiter {
public:
    static constexpr float ceiling = 0.9f;

    void Process(std::span<float> samples);

private:
    static constexpr std::size_t blockSize = 128;

    void PlanNextBlock();

    // Two blocks: the one that is leaving, and the one after it.
    std::array<float, 2 * blockSize> delayed{};
    std::size_t position = 0;
    // The gain moves between these across the leaving block. Both are low enough for all of it.
    float startGain = 1;
    float endGain = 1;
};

} // namespace Kovalt::inline Engine
