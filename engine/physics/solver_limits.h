#pragma once

#include "engine/math/scalar.h"
#include "engine/math/vector.h"

// Box2D aborts on degenerate shapes and on numbers that are not finite or overflow in its sums, so
// every value is brought into its range on the way there.
namespace Kovalt::inline Engine::SolverLimits {

struct Range {
    float Clamp(float value) const { return Confine(value, min, max); }
    Vector2 Clamp(Vector2 value) const { return {Clamp(value.x), Clamp(value.y)}; }

    float min;
    float max;
};

inline constexpr Range position{-1e4f, 1e4f};
inline constexpr Range offset{-1e3f, 1e3f};
// A shape that is scaled to nothing stays a speck, so that it does not drop through the floor.
inline constexpr Range halfSize{.005f, 1e3f};
// Velocities, gravity and its scale.
inline constexpr Range rate{-1e4f, 1e4f};
// Friction and damping.
inline constexpr Range resistance{0, 1e4f};
inline constexpr Range bounciness{0, 1};
// Seconds. The solver divides by the length of a step.
inline constexpr float shortestStep = 1e-6f;

} // namespace Kovalt::inline Engine::SolverLimits
