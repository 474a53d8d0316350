/*
 * Keeps the game's time, both scaled and unscaled, and works out how many fixed steps each frame
 * owes.
 */
#include "engine/app/frame_time.h"

#include "engine/core/global.h"
#include "engine/math/scalar.h"

#include <algorithm>

namespace Kovalt::inline Engine {

FrameTime& FrameTime::Current() {
    return Global<FrameTime>();
}

void FrameTime::SetScale(float scale) {
    Current().scale = Confine(scale, 0, maxScale);
}

int FrameTime::Advance(float elapsed) {
    FrameTime& time = Current();
    // After a long stall the game's time moves on by maxDelta at most.
    time.unscaledDelta = Confine(elapsed, 0, maxDelta);
    time.delta = time.unscaledDelta * time.scale;
    time.now += time.delta;
    time.unscaledNow += time.unscaledDelta;
    ++time.frameCount;

    // Limited again, since a scale above 1 can lift delta over maxDelta and call for too many
    // steps.
    time.sinceFixedStep += std::min(time.delta, maxDelta);
    int steps = 0;
    // The rest is carried over: with a fixedStep of .02, a sum of .05 gives 2 steps and leaves
    // .01.
    for (; time.sinceFixedStep >= fixedStep; time.sinceFixedStep -= fixedStep)
        ++steps;
    return steps;
}

} // namespace Kovalt::inline Engine
