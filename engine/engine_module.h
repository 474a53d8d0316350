#pragma once

#include "engine/reflection/class_registry.h"

namespace Kovalt::inline Engine {

// Where the engine registers its classes. Discovery searches it last.
CodeModule& EngineModule();

// Registers the engine's components and kinds of asset. It comes before every other registration.
void RegisterEngine();

} // namespace Kovalt::inline Engine
