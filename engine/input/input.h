#pragma once

#include "engine/platform/platform_event.h"

#include <deque>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Kovalt::inline Engine {

// A finger on the screen, from the frame in which it begins to the one in which it is lifted.
struct Touch {
    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // The movement since the last frame.
    Vector2 delta;
};

// A key or the mouse's button in one frame. A quick press is both down and up, and not held.
struct ButtonState {
    // It went down in this frame.
    bool down = false;
    bool held = false;
    // It went up in this frame.
    bool up = false;
    // It went up because the game lost the focus, not because the player let go.
    bool canceled = false;

    bool operator==(const ButtonState&) const = default;
};

// The mouse in one frame.
struct MouseState {
    Vector2 position;
    ButtonState left;
    // The notches turned in this frame, positive for scrolling up.
    float wheel = 0;
};

// A key that went down or repeated, or some text that was typed.
using Keystroke = std::variant<Key, std::string>;

// The fingers, the mouse and the keyboard as they stand for one frame. Touches and the mouse never
// stand in for each other. Losing the focus cancels whatever is held.
//
// However long a frame takes, no press or release is lost or shown at another place: an event that
// would hide one waits for the next frame, with everything behind it. So a touch has one phase a
// frame, and a tap within one frame begins in that frame and ends in the next. The mouse shows a
// click within one frame as both down and up; moving on or pressing again waits.
class Input {
public:
    static Input& Instance();

    void BeginFrame(std::span<const PlatformEvent> events);

    // In the order in which they began.
    std::span<const Touch> Touches() const { return touches; }
    const MouseState& Mouse() const { return mouse; }
    ButtonState StateOf(Key key) const;
    // This frame's typing in its order, which is what a text input needs.
    std::span<const Keystroke> Keystrokes() const { return keystrokes; }

private:
    void ForgetLastFrame();

    // Each gives false when its event has to wait for the next frame.
    bool Take(const TouchEvent& event);
    bool Take(const MouseMoveEvent& event);
    bool Take(const MouseButtonEvent& event);
    bool Take(const MouseWheelEvent& event);
    bool Take(const KeyEvent& event);
    bool Take(const TextEvent& event);
    bool Take(const FocusEvent& event) { return event.focused || CancelAll(); }
    bool Take(const BackgroundEvent&) { return CancelAll(); }
    bool Take(const QuitEvent&) { return true; }
    bool CancelAll();

    std::deque<PlatformEvent> waiting;
    std::vector<Touch> touches;
    MouseState mouse;
    std::map<Key, ButtonState> keys;
    std::vector<Keystroke> keystrokes;
};

} // namespace Kovalt::inline Engine
