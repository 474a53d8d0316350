#pragma once

#include "engine/animation/easing.h"

namespace Kovalt::inline Utilities {

// The engine's clips need the same curves, so that is where they are defined.
namespace EasingFunctions = Engine::EasingFunctions;

} // namespace Kovalt::inline Utilities
