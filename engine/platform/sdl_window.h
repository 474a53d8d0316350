#pragma once

#include "engine/image/image.h"
#include "engine/platform/platform.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Kovalt::inline Engine {

// The game's window, with its OpenGL ES 3 context current. SDL's video must be running.
class SdlWindow {
public:
    // Opens upright, as large as suits the screen. Raises PlatformError.
    explicit SdlWindow(const std::string& title);

    ScreenInfo Screen() const;
    // The size in the units of mouse events. A dense display has several pixels to each.
    Vector2 SizeInPoints() const;
    void SetIcon(const Image& icon);
    void Present();

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
};

} // namespace Kovalt::inline Engine
