/*
 * Builds quaternions from angles in degrees and reads the turn about z back out of one.
 */
#include "engine/math/quaternion.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Kovalt::inline Engine {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

} // namespace

Quaternion RotationZ(float degrees) {
    return RotationAbout({0, 0, 1}, degrees);
}

Quaternion RotationAbout(Vector3 axis, float degrees) {
    const float length = glm::length(axis);
    // An axis without length has no direction to normalise, so it gives the identity.
    if (length == 0)
        return {};
    const double half = degrees * radiansPerDegree / 2;
    return {static_cast<float>(std::cos(half)), axis / length * static_cast<float>(std::sin(half))};
}

Quaternion RotationFromEuler(Vector3 degrees) {
    // The rightmost factor acts first.
    return RotationAbout({0, 1, 0}, degrees.y) * RotationAbout({1, 0, 0}, degrees.x) *
           RotationZ(degrees.z);
}

float AngleZ(Quaternion rotation) {
    const double w = rotation.w, x = rotation.x, y = rotation.y, z = rotation.z;
    // These terms are the sine and cosine of z, both scaled by the cosine of x, which cancels
    // while that is positive.
    const double turn = std::atan2(2 * (w * z + x * y), w * w - x * x + y * y - z * z);
    const auto degrees = static_cast<float>(turn / radiansPerDegree + (turn < 0 ? 360 : 0));
    // A tiny negative turn plus 360 can round to 360 as a float.
    return degrees < 360 ? degrees : 0;
}

} // namespace Kovalt::inline Engine
