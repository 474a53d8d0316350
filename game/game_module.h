#pragma once

#include "engine/reflection/class_registry.h"

namespace KMatchThree {

using namespace Kovalt;

inline constexpr std::string_view firstScene = "Main";

// Where the game registers its classes.
CodeModule& GameModule();

// Registers the game's classes and launch steps, after those of the framework.
void RegisterGame();

} // namespace KMatchThree
