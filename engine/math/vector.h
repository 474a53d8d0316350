#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Kovalt::inline Engine {

// x grows to the right and y upward, in the world and on the screen alike.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

} // namespace Kovalt::inline Engine
