#include "framework/spaces/space_time.h"

#include "engine/app/frame_time.h"

#include <algorithm>

namespace Kovalt::inline Spaces {

void SpaceTime::SetScale(float value) {
    if (std::exchange(scale, value) != value)
        onScaleChanged.Raise(value);
}

void SpaceTime::Update() {
    realDelta = std::min(FrameTime::Delta(), maxDelta);
    delta = realDelta * scale;
    absoluteTime += delta;
}

Routine SpaceTime::Updating() {
    while (true) {
        Update();
        co_yield NextStep;
    }
}

Routine SpaceTime::Wait(float duration) const {
    const float end = absoluteTime + duration;
    while (absoluteTime < end)
        co_yield NextStep;
}

} // namespace Kovalt::inline Spaces
