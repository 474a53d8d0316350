#pragma once

#include "engine/core/event.h"
#include "framework/routines/coroutine_core.h"

#include <atomic>

namespace Kovalt::inline Coroutines {

// Owns the process-wide core and hooks it into the three phases of the frame. The core exists from
// the first use on the main thread, which the launch records.
class GlobalCoroutine {
public:
    static GlobalCoroutine& Instance();
    // Raises NullReferenceError while there is no core.
    static CoroutineCore& GetCore();

    static RunningRoutine Run(Routine logic, CoroutineOptions options = CoroutineOptions::Default,
                              CoroutineCore::Loop loop = CoroutineCore::Loop::Update,
                              int order = 0) {
        return GetCore().Run(std::move(logic), options, loop, order);
    }
    static RunningRoutine RunConsistently(std::vector<Routine> logics) {
        return GetCore().RunConsistently(std::move(logics));
    }
    static RunningRoutine RunParallel(std::vector<Routine> logics) {
        return GetCore().RunParallel(std::move(logics));
    }
    // Without a core there is nothing to stop, so this never raises.
    static void Stop(Routine logic) { Instance().core.Stop(std::move(logic)); }

    bool IsInitialized() const { return isInitialized; }

private:
    void Initialize();

    CoroutineCore core;
    std::vector<Subscription> hooks;
    std::atomic<bool> isInitialized = false;
};

} // namespace Kovalt::inline Coroutines
