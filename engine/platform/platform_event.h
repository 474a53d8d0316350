#pragma once

#include "engine/math/vector.h"

#include <string>
#include <variant>

// What the machine reports between two frames. Positions are drawable pixels with the origin at the
// bottom left; during a drag they may lie outside the screen.
namespace Kovalt::inline Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys that the game and a one-line text input use. No others are reported.
enum class Key { F1, Minus, Equals, Escape, Enter, Backspace, Delete, Left, Right, Home, End };

struct TouchEvent {
    // Not negative. It is the finger's while that is down, and may then go to another.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

struct MouseMoveEvent {
    Vector2 position;
};

// The left button; the others are not reported.
struct MouseButtonEvent {
    bool down = false;
    Vector2 position;
};

struct MouseWheelEvent {
    // In notches, positive for scrolling up.
    float amount = 0;
};

// A key that is held goes down again each time it repeats.
struct KeyEvent {
    Key key = Key::Escape;
    bool down = false;
};

// Sent only while text input is on.
struct TextEvent {
    std::string text;
};

struct FocusEvent {
    bool focused = false;
};

// The game has left the screen, and may be ended without another word.
struct BackgroundEvent {};

struct QuitEvent {};

using PlatformEvent = std::variant<TouchEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent,
                                   KeyEvent, TextEvent, FocusEvent, BackgroundEvent, QuitEvent>;

} // namespace Kovalt::inline Engine
