/*
 * Takes the program through its start, its frames and its end, and fixes the order in which the
 * parts of the engine get their turn. Run measures time and keeps the pace, while RunFrame does
 * the work of one frame and can be called without it. Between the phases events are raised,
 * through which other code joins in. Platform events are taken before any step or update, so that
 * these work with the frame's own input.
 */
#include "engine/app/application.h"

#include "engine/app/frame_time.h"
#include "engine/assets/asset_library.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/drawing/scene_painter.h"
#include "engine/input/input.h"
#include "engine/particles/moving_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_frame.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// One handler's failure must not keep the next from its turn, which may be to save the game.
void Raise(const Event<>& event) {
    event.ForEachHandler([](const auto& handler) { Console::Guard(handler); });
}

} // namespace

Application& Application::Instance() {
    return Global<Application>();
}

void Application::Start(std::string_view firstScene) {
    // Comes first, so that handlers of onBeforeScene already find the package open.
    AssetLibrary::Instance().OpenPackage();
    Raise(onBeforeScene);
    Scene::Instance().Load(firstScene);
    Raise(onSceneLoaded);
}

void Application::Run() {
    Clock& clock = Clock::Current();
    TimeSpan lastStart = clock.Monotonic();
    TimeSpan due = lastStart;
    while (!isQuitting) {
        const TimeSpan start = clock.Monotonic();
        // Measured from start to start, so it includes the sleep. The first frame counts as almost
        // 0 seconds.
        RunFrame(static_cast<float>((start - lastStart).TotalSeconds()));
        lastStart = start;

        // Frames are due on a fixed grid, so oversleeping does not add up. A late one moves the
        // grid instead of being followed by a burst.
        const TimeSpan now = clock.Monotonic();
        // At a rate of 60 the next frame is due about 16.7 ms after the last. If that moment has
        // passed, `due` becomes `now` and there is no sleep. A rate of 0 or less counts as 1,
        // which also prevents a division by zero.
        due =
            std::max(due + TimeSpan(TimeSpan::ticksPerSecond / std::max(targetFrameRate, 1)), now);
        if (due > now)
            clock.Sleep(due - now);
    }
}

void Application::RunFrame(float elapsed) {
    Scene& scene = Scene::Instance();
    PhysicsWorld& physics = PhysicsWorld::Instance();
    // Moves the time on before anything else, so that the whole frame sees the same time.
    const int fixedSteps = FrameTime::Advance(elapsed);

    TakeEvents();
    UIFrame::Begin();
    // There may be no step at all in a short frame, or several in a long one, so onFixedStep does
    // not keep pace with onUpdate.
    for (int step = 0; step < fixedSteps; ++step) {
        Raise(onFixedStep);
        physics.FixedStep();
    }
    physics.Interpolate();
    scene.Update();
    Raise(onUpdate);
    scene.LateUpdate();
    Raise(onLateUpdate);
    // Waits until both updates and their handlers are done, and comes before drawing, so that what
    // they destroyed is not drawn.
    scene.FlushDestruction();
    Raise(onBeforeDraw);
    // Closes what Begin opened above. Handlers of onBeforeDraw still run inside the UI frame.
    UIFrame::End();
    MovingRenderer::AdvanceAll();
    Draw();
}

void Application::Shutdown() {
    Scene::Instance().NotifyQuit();
    Raise(onQuit);
    // Raise guards each handler, so a failing one does not keep the scene from being cleared.
    Raise(onShutdown);
    Scene::Instance().Clear();
}

void Application::TakeEvents() {
    const std::vector<PlatformEvent> events = Platform::Current().PollEvents();
    // Input gets the whole batch before anyone is notified, so a handler called below already
    // finds this frame's input.
    Input::Instance().BeginFrame(events);
    for (const PlatformEvent& event : events) {
        if (const auto* const focus = std::get_if<FocusEvent>(&event))
            Scene::Instance().NotifyFocus(focus->focused);
        else if (std::holds_alternative<BackgroundEvent>(event))
            Raise(onBackground);
        else if (std::holds_alternative<QuitEvent>(event))
            Quit();
    }
}

void Application::Draw() {
    Platform& platform = Platform::Current();
    // Only the picture is left out; the rest of the frame has run as usual.
    if (!platform.CanDraw() || platform.Screen().isMinimized)
        return;
    ScenePainter::Instance().DrawScreen();
    platform.Present();
}

} // namespace Kovalt::inline Engine
