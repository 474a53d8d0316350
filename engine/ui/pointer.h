#pragma once

#include "engine/math/vector.h"
#include "engine/scene/handle.h"

// A pointer acts on the topmost graphic under it. Each kind of event goes to that graphic's object
// or else to its nearest parent with an enabled component that handles the kind. A handler deals
// with one pointer at a time, and what it throws is logged.
namespace Kovalt::inline Engine {

class SceneObject;

// What the mouse or a finger does. Positions are screen pixels.
struct PointerEvent {
    static constexpr int mouseId = -1;

    // A screen point in the own coordinates of an object on a canvas.
    Vector2 ToLocal(const SceneObject& object, Vector2 screenPoint) const;

    // A finger's identity, or mouseId.
    int pointerId = mouseId;
    Vector2 position;
    Vector2 pressPosition;
    // The movement since the last frame.
    Vector2 delta;
    // Notches, positive for scrolling up.
    float wheel = 0;
    // A handler has taken the press as a drag.
    bool dragging = false;
    // The player has not let go: the system took the pointer away, or the handler went out of use.
    bool canceled = false;
    // The object of the topmost graphic under the pointer. Empty once canceled.
    Handle<SceneObject> over;
    // A new press at this place would reach the same handler, directly or through a child.
    bool isOverPressed = false;
};

// A component that can be pressed. Every down is followed by one up, even if the component has been
// switched off meanwhile; only its destruction ends a press without a word.
class PressHandler {
public:
    virtual ~PressHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    // Comes early, with `dragging` set, when another object takes the press as a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    // Follows the up of a press that ended over its handler and was neither dragged nor canceled.
    virtual void OnClick(const PointerEvent&) {}
};

// When a press turns into a drag.
enum class DragStart { Never, AtOnce, PastThreshold };

// A component that can be dragged. Its drags end as surely as presses do.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    // A press has begun on it or on a child. Never leaves the drag to the parents.
    virtual DragStart OnGrab(const PointerEvent&) { return DragStart::PastThreshold; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    // In the frame in which the drag begins, and in each later one in which the pointer moves.
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// A component that takes the turns of the mouse wheel.
class WheelHandler {
public:
    virtual ~WheelHandler() = default;

    virtual void OnWheel(const PointerEvent&) = 0;
};

} // namespace Kovalt::inline Engine
