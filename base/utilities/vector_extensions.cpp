/*
 * Measures, turns and resizes plane vectors and rectangles. Lengths start from one squared
 * magnitude: FastMagnitude takes its root, and normalising and Angle divide by that root. The
 * comparisons with a distance use the square itself.
 */
#include "base/utilities/vector_extensions.h"

#include "base/utilities/k_math.h"

#include <cmath>

namespace Kovalt {
namespace {

float SquaredMagnitude(Vector2 vector) {
    return vector.x * vector.x + vector.y * vector.y;
}

Vector2 Project(Vector3 vector, Asix3D plane) {
    switch (plane) {
    case Asix3D::XY: return {vector.x, vector.y};
    case Asix3D::XZ: return {vector.x, vector.z};
    case Asix3D::YZ: return {vector.y, vector.z};
    }
    return {0, 0};
}

} // namespace

Vector2 ExtensionsEngine::To2D(Vector3 vector, Asix3D plane, bool inverse) {
    const Vector2 flat = Project(vector, plane);
    return inverse ? Vector2(flat.y, flat.x) : flat;
}

float ExtensionsEngine::FastMagnitude(Vector2 vector) {
    return KMath::Sqrt(SquaredMagnitude(vector));
}

Vector2 ExtensionsEngine::FastNormalized(Vector2 vector) {
    const float magnitude = FastMagnitude(vector);
    return magnitude == 0 ? Vector2(0, 0) : vector / magnitude;
}

Vector2 ExtensionsEngine::WithMagnitude(Vector2 vector, float length) {
    return IsEmpty(vector) ? Vector2(0, 0) : FastNormalized(vector) * length;
}

Vector2 ExtensionsEngine::Rotate(Vector2 vector, float degrees) {
    if (degrees == 0)
        return vector;
    const float cos = KMath::CosDeg(degrees);
    const float sin = KMath::SinDeg(degrees);
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

float ExtensionsEngine::Angle(Vector2 vector, bool negative) {
    const float magnitude = FastMagnitude(vector);
    if (magnitude < 1e-15f)
        return 0;
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN.
    const double cos = KMath::Clamp(vector.x / magnitude, -1, 1);
    const float angle = KMath::RadToDeg(static_cast<float>(std::acos(cos)));
    // acos only covers 0 to 180, so a vector below the x axis is measured the other way round: (0,
    // -2) gives 90, then 360 - 90 = 270.
    return negative && vector.y < 0 ? 360 - angle : angle;
}

Rect ExtensionsEngine::GrowSize(Rect rect, float deltaWidth, float deltaHeight) {
    // Moving the corner back by half the growth keeps the centre: x 10 and width 4, grown by 2,
    // become 9 and 6, both centred on 12.
    return {rect.x - deltaWidth / 2, rect.y - deltaHeight / 2, rect.width + deltaWidth,
            rect.height + deltaHeight};
}

bool EngineUtils::MagnitudeIsLessThan(Vector2 vector, float maxDistance) {
    // The axis checks also turn down a negative distance, whose square would pass for that of a
    // positive one.
    return KMath::Abs(vector.x) <= maxDistance && KMath::Abs(vector.y) <= maxDistance &&
           SquaredMagnitude(vector) <= maxDistance * maxDistance;
}

bool EngineUtils::MagnitudeIsGreaterThan(Vector2 vector, float maxDistance) {
    // For a zero vector and a distance of 0, both this and MagnitudeIsLessThan are true.
    return maxDistance <= 0 || !MagnitudeIsLessThan(vector, maxDistance);
}

bool EngineUtils::MagnitudeIsLessThan(Vector2 a, Vector2 b) {
    return KMath::Abs(a.x) <= KMath::Abs(b.x) && KMath::Abs(a.y) <= KMath::Abs(b.y);
}

} // namespace Kovalt
