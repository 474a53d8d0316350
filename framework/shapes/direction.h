#pragma once

#include "base/utilities/vector_extensions.h"

namespace Kovalt::inline Shapes::Direction {

// A unit vector, or zero for points so close that the direction would be rounding noise.
inline Vector2 Between(Vector2 from, Vector2 to) {
    const float distance = FastMagnitude(to - from);
    return distance > 1e-5f ? (to - from) / distance : Vector2(0);
}

// An exact quarter turn clockwise.
inline Vector2 RightOf(Vector2 direction) {
    return {direction.y, -direction.x};
}

} // namespace Kovalt::inline Shapes::Direction
