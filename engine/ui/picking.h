#pragma once

#include "engine/math/vector.h"

namespace Kovalt::inline Engine {

class SceneObject;

// The object of the topmost graphic that takes pointers at a point of the screen, or null.
SceneObject* FindGraphicAt(Vector2 screenPoint);

} // namespace Kovalt::inline Engine
