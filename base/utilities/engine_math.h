#pragma once

#include "engine/math/vector.h"

// KMath's counterparts for vectors.
namespace Kovalt::EngineMath {

Vector2 Abs(Vector2 vector);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep);
// Moves towards the waypoint and pays for the way out of `lengthReserve`. What is left on arrival
// is for the next waypoint.
Vector2 MoveByPath(Vector2 current, Vector2 waypoint, float& lengthReserve);

} // namespace Kovalt::EngineMath
