#pragma once

#include "engine/platform/platform_event.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Kovalt::inline Engine {

// Turns SDL's events into the engine's.
class SdlEventTranslator {
public:
    // The window's size in the units of mouse events, and in drawable pixels.
    void SetWindowSize(Vector2 inPoints, Vector2 inPixels);
    // Nothing for an event that the engine has no use for.
    std::optional<PlatformEvent> Translate(const SDL_Event& event);

private:
    // `fraction` runs from 0 to 1 across the window, and from its top down.
    Vector2 PositionOf(Vector2 fraction) const;
    Vector2 MousePosition(int x, int y) const;
    TouchEvent TouchOf(const SDL_TouchFingerEvent& event, TouchPhase phase);

    Vector2 points{1, 1};
    Vector2 pixels{1, 1};
    // SDL tells a finger by a device and a number of 64 bits. Each gets the lowest free identity.
    std::map<int, std::pair<std::int64_t, std::int64_t>> fingers;
};

} // namespace Kovalt::inline Engine
