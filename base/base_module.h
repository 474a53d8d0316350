#pragma once

#include "engine/reflection/class_registry.h"

namespace Kovalt {

// Where the base library registers its classes. Discovery searches the game (order 10) and the
// framework (20) before it, and the integrations (40, 50) after it.
inline CodeModule& BaseModule() {
    return ClassRegistry::Instance().Module({.name = "Base", .order = 30, .uses = {"Engine"}});
}

// Registers the classes of the base library. It comes before those of every other module.
void RegisterBase();

} // namespace Kovalt
