/*
 * Works out where a flying node goes next, either straight at a limited speed or along a bent
 * curve of fixed duration. OnFrame advances the speed or the time, and GetNextPosition then reads
 * it.
 */
#include "game/presentation/node_effect_interpolators.h"

#include "base/utilities/k_math.h"
#include "base/utilities/vector_extensions.h"
#include "engine/app/frame_time.h"

#include <cmath>

namespace KMatchThree::inline Core {

bool NodeReached(Vector2 position, Vector2 target) {
    const Vector2 gap = target - position;
    return gap.x * gap.x + gap.y * gap.y < 9.99999944e-11f;
}

NodeEffectLinearInterpolator::NodeEffectLinearInterpolator(FloatRange speedRange,
                                                           float acceleration)
    : speedRange(speedRange), speed(speedRange.min), acceleration(acceleration) {}

void NodeEffectLinearInterpolator::OnFrame() {
    speed = speedRange.Clamp(speed + acceleration * FrameTime::Delta());
}

Vector2 NodeEffectLinearInterpolator::GetNextPosition(Vector2 current, Vector2 target) {
    const float step = speed * FrameTime::Delta();
    const Vector2 gap = target - current;
    const float squared = gap.x * gap.x + gap.y * gap.y;
    // The zero test also keeps the division below from dividing by nothing. A gap of 0.3 with a
    // step of 0.5 lands, as 0.09 is under 0.25.
    if (squared == 0 || (step >= 0 && squared <= step * step))
        return target;
    return current + gap / std::sqrt(squared) * step;
}

NodeEffectCurveInterpolator::NodeEffectCurveInterpolator(float duration, float offset, float angle)
    : duration(duration), offset(Rotate(Vector2(offset, 0), angle)) {}

void NodeEffectCurveInterpolator::OnFrame() {
    // A flight of no duration is over at once, even in a frame of no time.
    time = duration > 0 ? KMath::Clamp01(time - FrameTime::Delta() / duration) : 0;
}

Vector2 NodeEffectCurveInterpolator::GetNextPosition(Vector2 /*current*/, Vector2 target) {
    const float t = KMath::Clamp01(time);
    // The bend shrinks with t. Half way from (0, 0) to (10, 0) with offset (0, 4), bent is (10, 2)
    // and the result (5, 1).
    const Vector2 bent = target + offset * t;
    return bent + (initialPosition - bent) * t;
}

} // namespace KMatchThree::inline Core
