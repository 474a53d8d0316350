#pragma once

#include "engine/core/global.h"

#include <vector>

namespace Kovalt::inline Engine {

// The components of one class that are active and enabled, in the order in which they came. Each
// joins in its OnEnable and leaves in its OnDisable.
template <class T>
class Roster {
public:
    static void Join(T& component) { Global<Roster>().members.push_back(&component); }
    static void Leave(T& component) { std::erase(Global<Roster>().members, &component); }
    // Walk a copy if anything may be switched meanwhile.
    static const std::vector<T*>& Members() { return Global<Roster>().members; }

private:
    std::vector<T*> members;
};

} // namespace Kovalt::inline Engine
