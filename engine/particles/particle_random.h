#pragma once

#include <cstdint>
#include <random>

namespace Kovalt::inline Engine {

class DataNode;

// The bounds between which each particle draws a number. Authored as [from, to] or as one number.
struct RandomRange {
    static RandomRange Read(const DataNode& node);

    float from = 0;
    float to = from;
};

// Chance for particles. It is apart from the game's generator, so the look of an effect can change
// without changing the course of a level.
class ParticleRandom {
public:
    // Each gets a seed of its own, which is the same in every run that makes them in this order.
    ParticleRandom();
    explicit ParticleRandom(int seed) : engine(static_cast<std::uint32_t>(seed)) {}

    // In [0, 1).
    float Fraction();
    float Within(RandomRange range);
    // Any run of these covers the range about evenly, where a few free draws would form clumps.
    float SpreadOver(RandomRange range);
    // Below `count`, or 0 when that is 0.
    std::size_t Index(std::size_t count);

private:
    // Unlike the standard distributions, the engine gives the same numbers with every library.
    std::linear_congruential_engine<std::uint64_t, 6364136223846793005U, 1442695040888963407U, 0>
        engine;
    float spread = Fraction();
};

} // namespace Kovalt::inline Engine
