#pragma once

#include "framework/routines/coroutine_core.h"

namespace Kovalt::inline Coroutines::inline CoroutineExtensions {

// Wherever a core may be left out, the global one is meant.
RunningRoutine Run(Routine logic, CoroutineCore* core = nullptr,
                   CoroutineOptions options = CoroutineOptions::Default,
                   CoroutineCore::Loop loop = CoroutineCore::Loop::Update, int order = 0);
void Stop(Routine logic, CoroutineCore* core = nullptr);

// Runs them side by side. Each takes two steps in its first, and it ends two steps after the last
// of them. The game's timing rests on these costs.
Routine Parallel(std::vector<Routine> logics);
// Runs them one after the other.
Routine CoroutineConsistently(std::vector<Routine> logics);
Routine ContinueWith(Routine current, Routine next);
Routine ContinueWith(Routine current, std::function<void()> next);

template <class... Next>
std::vector<Routine> With(Routine current, Next... next) {
    return {std::move(current), Routine(std::move(next))...};
}

// On the main thread the action is called at once. With `wait` another thread sleeps until it has
// been called, or dropped by its core.
void RunInMainThread(std::function<void()> action, CoroutineCore* core = nullptr,
                     bool wait = false);
// For other threads, which sleep until the whole routine has run.
void RunInMainThread(Routine logic, CoroutineCore* core = nullptr, bool skipFrames = false);

} // namespace Kovalt::inline Coroutines::inline CoroutineExtensions
