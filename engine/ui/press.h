#pragma once

#include "engine/ui/pointer.h"

#include <span>
#include <vector>

namespace Kovalt::inline Engine {

// One pointer from its down to its up, with the handlers that it has been promised to.
class Press {
public:
    // Sends the down. Handlers that the other presses hold get nothing from this one.
    Press(const PointerEvent& down, std::span<const Press> others);

    int PointerId() const { return event.pointerId; }

    // Once a frame, moved or not: handlers that have gone out of use are let go here.
    void MoveTo(Vector2 position, SceneObject* over);
    void Release();
    void Cancel();

private:
    void Grab(std::span<const Press> others);
    void DropUnusable();
    bool IsDragDue() const;
    void BeginDrag();
    void EndPress(const PointerEvent& up);
    void EndDrag(const PointerEvent& end);
    PointerEvent Canceled() const;

    PointerEvent event;
    Handle<SceneObject> pressedObject;
    std::vector<Handle<PressHandler>> pressed;
    // The drag is this one's, whether it has begun or not.
    Handle<DragHandler> grabbed;
    DragStart dragStart = DragStart::Never;
};

} // namespace Kovalt::inline Engine
