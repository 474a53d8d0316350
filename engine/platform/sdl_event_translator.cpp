/*
 * Each SDL event becomes at most one engine event, or nothing where the engine has no counterpart.
 * Finger and mouse positions both end in PositionOf, which turns y upward and scales to drawable
 * pixels. They depend on the sizes from the last SetWindowSize, so that call has to come before
 * Translate; until then both sizes are 1 by 1. The table of fingers is the one piece of state that
 * Translate changes.
 */
#include "engine/platform/sdl_event_translator.h"

#include <SDL_events.h>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_F1: return Key::F1;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_ESCAPE:
    // Android's Back button arrives as this code and so acts as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
    }
}

std::optional<PlatformEvent> TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
    case SDL_WINDOWEVENT_MINIMIZED: return BackgroundEvent{};
    default: return std::nullopt;
    }
}

} // namespace

void SdlEventTranslator::SetWindowSize(Vector2 inPoints, Vector2 inPixels) {
    points = inPoints;
    pixels = inPixels;
}

std::optional<PlatformEvent> SdlEventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN: return TouchOf(event.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION: return TouchOf(event.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP: return TouchOf(event.tfinger, TouchPhase::Ended);
    case SDL_MOUSEMOTION: return MouseMoveEvent{MousePosition(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Presses and releases of other buttons are both dropped, so no release arrives without
        // its press.
        if (event.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        return MouseButtonEvent{event.type == SDL_MOUSEBUTTONDOWN,
                                MousePosition(event.button.x, event.button.y)};
    case SDL_MOUSEWHEEL: return MouseWheelEvent{event.wheel.preciseY};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats SDL_KEYDOWN while a key is held, and each repeat comes out as another press.
        if (const auto key = KeyOf(event.key.keysym.sym))
            return KeyEvent{*key, event.type == SDL_KEYDOWN};
        return std::nullopt;
    case SDL_TEXTINPUT: return TextEvent{event.text.text};
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window);
    case SDL_APP_WILLENTERBACKGROUND: return BackgroundEvent{};
    case SDL_APP_TERMINATING:
    case SDL_QUIT: return QuitEvent{};
    default: return std::nullopt;
    }
}

Vector2 SdlEventTranslator::PositionOf(Vector2 fraction) const {
    // In a window of 400 by 800 pixels the fraction (0.25, 0.1) becomes (100, 720).
    return Vector2(fraction.x, 1 - fraction.y) * pixels;
}

// The middle of the point, so that the window's top row still lies inside the screen.
Vector2 SdlEventTranslator::MousePosition(int x, int y) const {
    // With 100 points and 200 pixels in height, y = 0 gives 0.005 and then 199. Without the half
    // it would give 200, just past the last row.
    return PositionOf((Vector2(x, y) + 0.5f) / points);
}

TouchEvent SdlEventTranslator::TouchOf(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    const std::pair finger{event.touchId, event.fingerId};
    // The map is keyed by identity, so the finger has to be sought among the values.
    auto known = std::ranges::find(fingers, finger, &decltype(fingers)::value_type::second);
    // The phase is not looked at here: a move or an end from an unknown finger also gets an
    // identity. With 0 and 1 down, lifting 0 frees it for the next finger while 1 keeps its own.
    if (known == fingers.end()) {
        int freeId = 0;
        while (fingers.contains(freeId))
            ++freeId;
        known = fingers.emplace(freeId, finger).first;
    }
    // Copied first, since erasing the entry invalidates `known`.
    const int id = known->first;
    if (phase == TouchPhase::Ended)
        fingers.erase(known);
    return {id, phase, PositionOf({event.x, event.y})};
}

} // namespace Kovalt::inline Engine
