#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Kovalt::inline Extensions {

// The plane of a projection.
enum class Asix3D { XY = 0, XZ = 1, YZ = 2 };

inline namespace ExtensionsEngine {

// `inverse` swaps the two components. A number that names no plane gives zero.
Vector2 To2D(Vector3 vector, Asix3D plane = Asix3D::XY, bool inverse = false);

inline bool IsEmpty(Vector2 vector) {
    return vector.x == 0 && vector.y == 0;
}

inline Vector2 ChangeX(Vector2 vector, float x) {
    return {x, vector.y};
}

float FastMagnitude(Vector2 vector);
// Both leave a vector of no length at zero.
Vector2 FastNormalized(Vector2 vector);
Vector2 WithMagnitude(Vector2 vector, float length);

// Counter-clockwise.
Vector2 Rotate(Vector2 vector, float degrees);
// Degrees from the x axis: counter-clockwise up to 360 when `negative` is set, otherwise the
// shorter way round, up to 180.
float Angle(Vector2 vector, bool negative = true);

// Grows about the centre.
Rect GrowSize(Rect rect, float deltaWidth, float deltaHeight);

} // namespace ExtensionsEngine

} // namespace Kovalt::inline Extensions

// Length comparisons that take no square root.
namespace Kovalt::inline Utilities::EngineUtils {

// An equal length counts as less.
bool MagnitudeIsLessThan(Vector2 vector, float maxDistance);
// Always true for a distance of 0 or less.
bool MagnitudeIsGreaterThan(Vector2 vector, float maxDistance);
// Stricter than its name: `a` must be no longer than `b` along either axis.
bool MagnitudeIsLessThan(Vector2 a, Vector2 b);

} // namespace Kovalt::inline Utilities::EngineUtils
