/*
 * Runs the launch in two parts. PreLaunch creates the modifiers and must come first, since Launch
 * works with the list it fills. Launching then waits for each modifier's PreLoad, runs the steps
 * by order under a timer, logs the timer's report and waits for each PostLoad.
 */
#include "framework/launch/launch.h"

#include "base/utilities/execution_timer.h"
#include "base/utilities/main_thread.h"
#include "base/utilities/type_discovery.h"
#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "framework/framework_module.h"
#include "framework/routines/coroutine_extensions.h"

#include <algorithm>

namespace Kovalt::inline Utilities {
namespace {

struct LaunchStep {
    int order;
    std::string name;
    // Gives an empty routine when there is nothing to wait for.
    std::function<Routine()> call;
};

struct LaunchState {
    std::vector<LaunchStep> steps;
    std::vector<std::shared_ptr<OnLaunchModifier>> launchModifiers;
};

} // namespace

void OnLaunchAttribute::AddStep(int order, std::string name, void (*step)()) {
    // Wraps a plain function so that both kinds of step have one signature; the empty routine
    // tells Launching not to wait.
    const auto call = [step] {
        step();
        return Routine();
    };
    Global<LaunchState>().steps.push_back({order, std::move(name), call});
}

void OnLaunchAttribute::AddStep(int order, std::string name, Routine (*step)()) {
    Global<LaunchState>().steps.push_back({order, std::move(name), step});
}

void OnLaunchAttribute::PreLaunch() {
    auto& modifiers = Global<LaunchState>().launchModifiers;
    // Guarded one by one, so a class whose instance cannot be made is left out and the others
    // still take part.
    for (const Type* type : Utils::FindInheritorTypes<OnLaunchModifier>(true, true))
        Console::Guard([&] { modifiers.push_back(type->Create<OnLaunchModifier>()); });
    for (const auto& modifier : modifiers)
        Console::Guard([&] { modifier->BeforeSceneLoaded(); });
}

void OnLaunchAttribute::Launch() {
    // Comes before the steps, since code such as ReferenceValues::Initialize ignores calls from
    // other threads during play.
    Utils::SetMainThread();
    Run(Launching());
}

Routine OnLaunchAttribute::Launching() {
    const auto modifiers = Global<LaunchState>().launchModifiers;
    for (const auto& modifier : modifiers)
        co_yield modifier->PreLoad();

    // The timer reports on every way out, but only a launch that got through logs the report.
    std::string report;
    {
        ExecutionTimer timer("OnLaunch", [&report](const std::string& text) { report = text; });
        // A copy, so a step that adds steps does not disturb the loop; those are not run in this
        // launch.
        std::vector<LaunchStep> steps = Global<LaunchState>().steps;
        timer.Flash("Reflection");
        // Steps A, B and C with the orders 5, 0 and 5 run as B, A, C.
        std::ranges::stable_sort(steps, {}, &LaunchStep::order);
        for (const LaunchStep& step : steps) {
            if (Routine routine = step.call())
                co_yield std::move(routine);
            timer.Flash(step.name);
        }
    }
    Console::Log(report);

    for (const auto& modifier : modifiers)
        co_yield modifier->PostLoad();
}

void RegisterLaunch() {
    FrameworkModule().AddClass<OnLaunchModifier>("Kovalt.Utilities.OnLaunchModifier");
    Application::Instance().onBeforeScene.Subscribe(OnLaunchAttribute::PreLaunch).Detach();
    Application::Instance().onSceneLoaded.Subscribe(OnLaunchAttribute::Launch).Detach();
}

} // namespace Kovalt::inline Utilities
