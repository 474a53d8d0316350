/*
 * Sets up the process-wide core on demand and ties it to the application's update, late update,
 * fixed step and shutdown events. Off the main thread Instance does not initialize, so GetCore
 * raises there until the main thread has been through Instance once.
 */
#include "framework/routines/global_coroutine.h"

#include "base/utilities/main_thread.h"
#include "engine/app/application.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"

namespace Kovalt::inline Coroutines {

GlobalCoroutine& GlobalCoroutine::Instance() {
    GlobalCoroutine& instance = Global<GlobalCoroutine>();
    // Without the test of the flag, each call would subscribe again and the core would be updated
    // several times a phase.
    if (!instance.isInitialized && Utils::IsMainThread())
        instance.Initialize();
    return instance;
}

CoroutineCore& GlobalCoroutine::GetCore() {
    GlobalCoroutine& instance = Instance();
    if (!instance.isInitialized)
        throw NullReferenceError("There is no global routine core before the launch");
    return instance.core;
}

void GlobalCoroutine::Initialize() {
    using enum CoroutineCore::Loop;
    Application& application = Application::Instance();
    hooks.push_back(application.onUpdate.Subscribe([this] { core.Update(Update); }));
    hooks.push_back(application.onLateUpdate.Subscribe([this] { core.Update(LateUpdate); }));
    hooks.push_back(application.onFixedStep.Subscribe([this] { core.Update(FixedUpdate); }));
    hooks.push_back(application.onShutdown.Subscribe([this] { core.Clear(); }));
    // Set last, so that another thread that sees the flag finds the hooks in place.
    isInitialized = true;
}

} // namespace Kovalt::inline Coroutines
