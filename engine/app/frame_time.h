#pragma once

#include <cstdint>

namespace Kovalt::inline Engine {

// Engine time, in seconds. It moves once, as a frame begins, and reads the same in every phase.
class FrameTime {
public:
    static constexpr float fixedStep = 0.02f;
    // A longer frame counts as this long, which also caps the fixed steps that catch up on it.
    static constexpr float maxDelta = 0.25f;
    // Whatever catches up on a frame piece by piece relies on this bound.
    static constexpr float maxScale = 100;

    static float Delta() { return Current().delta; }
    static float UnscaledDelta() { return Current().unscaledDelta; }
    // The sums of the deltas so far.
    static double Now() { return Current().now; }
    static double UnscaledNow() { return Current().unscaledNow; }
    static std::int64_t FrameCount() { return Current().frameCount; }
    // How much of the next fixed step has passed, from 0 to 1.
    static float FixedStepFraction() { return Current().sinceFixedStep / fixedStep; }

    // Applies from the next frame on. It is kept from 0 to maxScale.
    static float Scale() { return Current().scale; }
    static void SetScale(float scale);

    // Begins a frame, and gives the number of fixed steps that fall into it.
    static int Advance(float elapsed);

private:
    static FrameTime& Current();

    float scale = 1;
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double unscaledNow = 0;
    double sinceFixedStep = 0;
    std::int64_t frameCount = 0;
};

} // namespace Kovalt::inline Engine
