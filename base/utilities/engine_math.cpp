/*
 * Moves points by a limited length: MoveTowards spends its own copy of maxStep, while MoveByPath
 * draws on the caller's reserve, which can so serve several waypoints in turn.
 */
#include "base/utilities/engine_math.h"

#include "base/utilities/k_math.h"
#include "base/utilities/vector_extensions.h"

#include <utility>

namespace Kovalt::EngineMath {

Vector2 Abs(Vector2 vector) {
    return {KMath::Abs(vector.x), KMath::Abs(vector.y)};
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep) {
    return MoveByPath(current, target, maxStep);
}

Vector2 MoveByPath(Vector2 current, Vector2 waypoint, float& lengthReserve) {
    const Vector2 offset = waypoint - current;
    if (const float distance = FastMagnitude(offset); distance <= lengthReserve) {
        lengthReserve -= distance;
        return waypoint;
    }
    // Spends the whole reserve as the step and leaves 0.
    return current + WithMagnitude(offset, std::exchange(lengthReserve, 0.f));
}

} // namespace Kovalt::EngineMath
