#pragma once

#include "engine/math/vector.h"

#include <glm/ext/quaternion_float.hpp>

namespace Kovalt::inline Engine {

// A rotation. It starts as the identity, and its constructor takes w first.
using Quaternion = glm::quat;

// Counter-clockwise about the view axis.
Quaternion RotationZ(float degrees);
Quaternion RotationAbout(Vector3 axis, float degrees);
// Turns about z, then x, then y.
Quaternion RotationFromEuler(Vector3 degrees);
// The turn about z that RotationFromEuler would need, in [0, 360).
float AngleZ(Quaternion rotation);

} // namespace Kovalt::inline Engine
