#pragma once

#include "engine/reflection/class_registry.h"

namespace Kovalt {

// Where the framework registers its classes.
CodeModule& FrameworkModule();

// Registers the framework's classes and launch steps, after those of the engine and the base
// library, and hooks the launch into the application's start.
void RegisterFramework();

} // namespace Kovalt
