#pragma once

#include "engine/core/event.h"

#include <string_view>

namespace Kovalt::inline Engine {

// The life of the program on the current platform: its start, its frames and its end.
class Application {
public:
    static Application& Instance();

    // Opens the package and loads the first scene. All classes must be registered by now.
    void Start(std::string_view firstScene);
    // Runs frames by the platform's clock until something quits.
    void Run();
    // One frame that counts as `elapsed` seconds.
    void RunFrame(float elapsed);
    // Ends Run after the present frame.
    void Quit() { isQuitting = true; }
    bool IsQuitting() const { return isQuitting; }
    // Tells everyone of the end, then destroys the scene.
    void Shutdown();

    int targetFrameRate = 60;

    Event<> onBeforeScene;
    Event<> onSceneLoaded;
    // The three phases of a frame: each fixed step, after the updates, after the late updates.
    Event<> onFixedStep;
    Event<> onUpdate;
    Event<> onLateUpdate;
    // The last chance to put things in their places. It comes with drawing off too.
    Event<> onBeforeDraw;
    // The system may end a game in the background without another word.
    Event<> onBackground;
    Event<> onQuit;
    // After onQuit, while the scene still stands: the time to let go of everything.
    Event<> onShutdown;

private:
    void TakeEvents();
    void Draw();

    bool isQuitting = false;
};

} // namespace Kovalt::inline Engine
