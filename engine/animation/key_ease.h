#pragma once

#include "engine/animation/easing.h"

namespace Kovalt::inline Engine {

class DataNode;

// The shape of the way from one key to the next: a curve from (0, 0) to (1, 1).
using KeyEase = float (*)(float);

// Any of the easing functions by its name; Hold, which jumps on arrival; or In, Out or InOut
// followed by Sine, Back (which overshoots by a tenth) or Bounce. Raises DataError for another.
KeyEase ReadKeyEase(const DataNode& name);

} // namespace Kovalt::inline Engine
