/*
 * Carries one pointer from its down to its up. The constructor sends the down to the press
 * handlers of the target object, then looks for a drag handler. MoveTo first lets go of unusable
 * handlers, then begins or continues the drag, and Release or Cancel ends what is still open. An
 * emptied `pressed` or `grabbed` marks that part as ended, so each is swapped out before its last
 * event is sent.
 */
#include "engine/ui/press.h"

#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "engine/ui/handler_search.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// Of the screen's shorter side. A finger that means to tap wobbles less.
constexpr float dragThreshold = .02f;

template <class Handler>
void Send(const Handle<Handler>& handler, void (Handler::*method)(const PointerEvent&),
          const PointerEvent& event) {
    if (handler)
        Console::Guard([&] { (*handler.*method)(event); });
}

} // namespace

Press::Press(const PointerEvent& down, std::span<const Press> others) : event(down) {
    SceneObject* const target = FindHandlerObject<PressHandler>(event.over.Get());
    const auto holdsTarget = [&](const Press& other) {
        // A press that has already sent its ups, for example because a drag took over, no longer
        // blocks the target.
        return !other.pressed.empty() && other.pressedObject.Get() == target;
    };
    if (target && std::ranges::none_of(others, holdsTarget)) {
        pressedObject = target;
        event.isOverPressed = true;
        ForEachEnabled<PressHandler>(*target, [&](auto& handler) { pressed.push_back(handler); });
    }
    for (const auto& handler : pressed)
        Send(handler, &PressHandler::OnPointerDown, event);
    Grab(others);
}

void Press::MoveTo(Vector2 position, SceneObject* over) {
    event.delta = position - std::exchange(event.position, position);
    event.over = over;
    event.isOverPressed =
        pressedObject && FindHandlerObject<PressHandler>(over) == pressedObject.Get();
    DropUnusable();

    // DropUnusable has to come first, so that no drag begins on a handler that has gone out of
    // use.
    const bool begins = IsDragDue();
    if (begins)
        BeginDrag();
    if (event.dragging && (begins || event.delta != Vector2(0)) && IsUsable(grabbed))
        Send(grabbed, &DragHandler::OnDrag, event);
}

void Press::Release() {
    // EndPress empties `pressed`, so the clicks need a copy. Usability is checked again for each
    // click, because an up or an earlier click may have switched the handler off.
    const auto released = pressed;
    EndPress(event);
    if (event.isOverPressed && !event.dragging)
        for (const auto& handler : released)
            if (IsUsable(handler))
                Send(handler, &PressHandler::OnClick, event);
    EndDrag(event);
}

void Press::Cancel() {
    EndPress(Canceled());
    EndDrag(Canceled());
}

void Press::Grab(std::span<const Press> others) {
    for (SceneObject* object = FindHandlerObject<DragHandler>(event.over.Get()); object;
         object = FindHandlerObject<DragHandler>(object->Parent())) {
        const Handle<DragHandler> handler = FindEnabled<DragHandler>(*object);
        // If another press already holds this handler, the search stops and this press gets no
        // drag; the parents are not asked either.
        if (std::ranges::find(others, handler, &Press::grabbed) != others.end())
            return;
        Console::Guard([&] { dragStart = handler->OnGrab(event); });
        if (dragStart != DragStart::Never) {
            grabbed = handler;
            return;
        }
    }
}

void Press::DropUnusable() {
    for (const auto& handler : std::exchange(pressed, {})) {
        if (IsUsable(handler))
            pressed.push_back(handler);
        else
            Send(handler, &PressHandler::OnPointerUp, Canceled());
    }
    if (!IsUsable(grabbed))
        EndDrag(Canceled());
}

bool Press::IsDragDue() const {
    if (!grabbed || event.dragging)
        return false;
    const ScreenInfo screen = Platform::Current().Screen();
    // On a screen of 1920 by 1080 the pointer has to travel more than .02 * 1080 = 21.6 pixels
    // from where it went down.
    const float threshold = dragThreshold * std::min(screen.width, screen.height);
    return dragStart == DragStart::AtOnce ||
           glm::distance(event.position, event.pressPosition) > threshold;
}

void Press::BeginDrag() {
    event.dragging = true;
    // A drag by another object ends the press now. If the same object is both pressed and dragged,
    // its up waits for the release.
    if (&grabbed.As<Component>()->Object() != pressedObject.Get())
        EndPress(event);
    Send(grabbed, &DragHandler::OnBeginDrag, event);
}

void Press::EndPress(const PointerEvent& up) {
    for (const auto& handler : std::exchange(pressed, {}))
        Send(handler, &PressHandler::OnPointerUp, up);
}

void Press::EndDrag(const PointerEvent& end) {
    const Handle<DragHandler> handler = std::exchange(grabbed, {});
    // Without a begun drag the handler is let go silently, as it never got an OnBeginDrag.
    if (event.dragging)
        Send(handler, &DragHandler::OnEndDrag, end);
}

PointerEvent Press::Canceled() const {
    PointerEvent canceled = event;
    canceled.canceled = true;
    canceled.over = {};
    canceled.isOverPressed = false;
    return canceled;
}

} // namespace Kovalt::inline Engine
