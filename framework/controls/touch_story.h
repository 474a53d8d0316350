#pragma once

#include "engine/app/frame_time.h"
#include "engine/math/vector.h"

#include <limits>
#include <optional>

namespace Kovalt::inline Controls {

// What one finger, or the mouse, has done since it went down. Screen positions are pixels, times
// are engine time, and a delta is the movement of the last frame.
struct TouchStory {
    bool IsComplete() const { return beginTime && endTime; }
    // How long it lasted; infinite until it is complete.
    float DeltaTime() const {
        return IsComplete() ? static_cast<float>(*endTime - *beginTime)
                            : std::numeric_limits<float>::infinity();
    }
    // Whether it began in this frame.
    bool IsBegan() const { return beginTime == FrameTime::Now(); }
    bool IsChanged() const { return deltaScreenPosition != Vector2(); }

    // 0 for the mouse.
    int fingerId = 0;
    std::optional<double> beginTime;
    std::optional<double> endTime;
    // The system took the pointer away, or it was let go outside the window or unseen.
    bool isCanceled = false;
    bool isOverUI = false;

    std::optional<Vector2> beginScreenPosition;
    Vector2 currentScreenPosition;
    std::optional<Vector2> endScreenPosition;
    Vector2 deltaScreenPosition;
    std::optional<Vector2> completeDeltaScreenPosition;

    std::optional<Vector2> beginWorldPosition;
    Vector2 currentWorldPosition;
    std::optional<Vector2> endWorldPosition;
    Vector2 deltaWorldPosition;
    std::optional<Vector2> completeDeltaWorldPosition;
};

} // namespace Kovalt::inline Controls
