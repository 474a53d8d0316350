#pragma once

#include "engine/reflection/class_registry.h"

#include <string>
#include <string_view>

namespace KMatchThree {

using namespace Kovalt;

inline constexpr std::string_view firstScene = "Main";

// Where the game registers its classes.
CodeModule& GameModule();

// A class or interface of the board, stored as "KMatchThree.Core.<name>".
template <class T, class... Parents>
TypeBuilder<T> AddCoreClass(std::string_view name) {
    return GameModule().AddClass<T, Parents...>("KMatchThree.Core." + std::string(name));
}
template <class T, class... Parents>
TypeBuilder<T> AddCoreInterface(std::string_view name) {
    return GameModule().AddInterface<T, Parents...>("KMatchThree.Core." + std::string(name));
}

// Registers the game's classes and launch steps, after those of the framework.
void RegisterGame();

} // namespace KMatchThree
