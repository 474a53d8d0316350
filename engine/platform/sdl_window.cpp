/*
 * Creates the window and its OpenGL ES 3 context, and measures the window anew on each request.
 * The context attributes have to be set before the window is created, and the window has to exist
 * before the context; destruction runs the other way round. Both measured sizes are at least 1 by
 * 1, so that they can serve as divisors, as the event translator does with the points.
 */
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

constexpr SDL_Point aspect{9, 16};
constexpr SDL_Point smallestSize{180, 320};
// Leaves room for the title bar.
constexpr int percentOfScreen = 90;

// A usable area of 1920 by 1040 gives min(213, 65) = 65 units, 90 percent of which is 58, so the
// window is 522 by 928. Below 20 units both sides reach the smallest size together, which keeps
// the 9 to 16 shape.
SDL_Point FittingSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return smallestSize;
    const int unit = std::min(usable.w / aspect.x, usable.h / aspect.y) * percentOfScreen / 100;
    return {std::max(unit * aspect.x, smallestSize.x), std::max(unit * aspect.y, smallestSize.y)};
}

SDL_Window* OpenWindow(const std::string& title) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto bits :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);

    const SDL_Point size = FittingSize();
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                            size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

} // namespace

SdlWindow::SdlWindow(const std::string& title)
    : window(OpenWindow(title), SDL_DestroyWindow),
      context(window ? SDL_GL_CreateContext(window.get()) : nullptr, SDL_GL_DeleteContext) {
    // A window that failed to open leaves the context null as well, so this one test covers both
    // failures.
    if (!context)
        throw PlatformError(fmt::format("{} needs OpenGL ES 3, which this system does not offer. "
                                        "Installing or updating the graphics driver may help. ({})",
                                        title, SDL_GetError()));
    SDL_SetWindowMinimumSize(window.get(), smallestSize.x, smallestSize.y);
    // Where there is no vertical sync the frame loop's own pacing is enough.
    SDL_GL_SetSwapInterval(1);
}

ScreenInfo SdlWindow::Screen() const {
    SDL_Point size{};
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    ScreenInfo screen = ScreenInfo::OfSize(std::max(size.x, 1), std::max(size.y, 1));
    // A hidden window counts as minimised too.
    screen.isMinimized =
        (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;

    // Stays 0 when SDL cannot tell, and the value from ScreenInfo::OfSize is then kept.
    float dpi = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window.get()), &dpi, nullptr, nullptr);
    if (dpi > 0)
        screen.dpi = dpi;
    return screen;
}

Vector2 SdlWindow::SizeInPoints() const {
    SDL_Point size{};
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

void SdlWindow::SetIcon(const Image& icon) {
    // SDL only reads the pixels, and keeps a copy of its own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(icon.Pixels().data()), icon.Width(), icon.Height(), 32,
        icon.Width() * static_cast<int>(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32);
    // An empty image leaves the window's icon as it was.
    if (!icon.Pixels().empty())
        SDL_SetWindowIcon(window.get(), surface);
    // Frees only the surface. The pixels still belong to `icon`.
    SDL_FreeSurface(surface);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window.get());
}

} // namespace Kovalt::inline Engine
