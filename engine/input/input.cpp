/*
 * Turns the platform's events into the state of one frame. BeginFrame clears what lasted only for
 * the previous frame, queues the new events, and hands them in order to the Take overloads until
 * one refuses. The refused event stays at the front and is offered again in the next frame.
 */
#include "engine/input/input.h"

#include "engine/core/global.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// A repeat is no new press, and a release without a press is nothing.
void SetHeld(ButtonState& button, bool held) {
    // Compares with the old state, so `held` must be written last.
    if (button.held != held)
        (held ? button.down : button.up) = true;
    button.held = held;
}

void Cancel(ButtonState& button) {
    // Must read `held` before SetHeld clears it.
    button.canceled |= button.held;
    SetHeld(button, false);
}

} // namespace

Input& Input::Instance() {
    return Global<Input>();
}

void Input::BeginFrame(std::span<const PlatformEvent> events) {
    ForgetLastFrame();
    waiting.insert(waiting.end(), events.begin(), events.end());
    const auto take = [this](const auto& event) { return Take(event); };
    // Stopping at the first refusal, rather than skipping it, keeps the events in order.
    while (!waiting.empty() && std::visit(take, waiting.front()))
        waiting.pop_front();
}

ButtonState Input::StateOf(Key key) const {
    const auto found = keys.find(key);
    return found == keys.end() ? ButtonState{} : found->second;
}

void Input::ForgetLastFrame() {
    std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    // Fields not named here fall back to their defaults, which clears the wheel and the down, up
    // and canceled flags.
    mouse = {.position = mouse.position, .left = {.held = mouse.left.held}};
    for (auto& [key, button] : keys)
        button = {.held = button.held};
    keystrokes.clear();
}

bool Input::Take(const TouchEvent& event) {
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
        // Any other phase is that of a finger that was cancelled and is still on the screen.
        if (event.phase == TouchPhase::Began)
            touches.push_back({.fingerId = event.fingerId, .position = event.position});
        return true;
    }
    // A lifted touch also blocks a new one with the same finger until ForgetLastFrame erases it.
    if (touch->phase == TouchPhase::Began || touch->IsLifted())
        return false;
    if (event.phase == TouchPhase::Began) {
        // The machine lost the end of the finger's last touch.
        touch->phase = TouchPhase::Canceled;
        // The same event then begins a fresh touch in the next frame.
        return false;
    }

    touch->delta += event.position - touch->position;
    touch->position = event.position;
    touch->phase = event.phase;
    // Judged by the whole frame's movement: going 3 right and 3 back is Stationary.
    if (!touch->IsLifted())
        touch->phase = touch->delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
    return true;
}

bool Input::Take(const MouseMoveEvent& event) {
    if ((mouse.left.down || mouse.left.up) && event.position != mouse.position)
        return false;
    mouse.position = event.position;
    return true;
}

bool Input::Take(const MouseButtonEvent& event) {
    // After a release even a press at the same place waits, since one `up` flag cannot show two
    // clicks.
    if (mouse.left.up || !Take(MouseMoveEvent{event.position}))
        return false;
    SetHeld(mouse.left, event.down);
    return true;
}

bool Input::Take(const MouseWheelEvent& event) {
    mouse.wheel += event.amount;
    return true;
}

bool Input::Take(const KeyEvent& event) {
    // A repeat leaves the button as it is but still adds a keystroke.
    SetHeld(keys[event.key], event.down);
    if (event.down)
        keystrokes.emplace_back(event.key);
    return true;
}

bool Input::Take(const TextEvent& event) {
    keystrokes.emplace_back(event.text);
    return true;
}

bool Input::CancelAll() {
    // Checked before anything changes, so a refused event leaves no half-cancelled state.
    if (std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0)
        return false;
    for (Touch& touch : touches)
        if (!touch.IsLifted())
            touch.phase = TouchPhase::Canceled;
    Cancel(mouse.left);
    for (auto& [key, button] : keys)
        Cancel(button);
    return true;
}

} // namespace Kovalt::inline Engine
