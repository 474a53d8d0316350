#pragma once

#include <glm/mat4x4.hpp>

#include <cmath>

namespace Kovalt::inline Engine {

// By how much a transform enlarges lengths in the picture: the geometric mean over its two axes.
inline float PlanarScale(const glm::mat4& transform) {
    return std::sqrt(std::abs(transform[0].x * transform[1].y - transform[0].y * transform[1].x));
}

} // namespace Kovalt::inline Engine
