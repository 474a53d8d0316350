#pragma once

#include <utility>

namespace Kovalt::inline Engine {

// Runs an action on every way out of a scope, the destruction of a suspended routine included.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action(); }

private:
    Action action;
};

} // namespace Kovalt::inline Engine
