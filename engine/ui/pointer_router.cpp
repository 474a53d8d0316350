/*
 * Turns each frame's input into calls on the presses in progress. RouteFrame hands every touch,
 * and the left mouse button while it is held or just lifted, to Route, which opens a Press on a
 * down over a graphic, moves it and closes it on the up. The wheel needs no press and goes
 * straight to its handler.
 */
#include "engine/ui/pointer_router.h"

#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/ui/handler_search.h"
#include "engine/ui/picking.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

PointerEvent EventAt(int pointerId, Vector2 position, SceneObject* over) {
    return {.pointerId = pointerId, .position = position, .pressPosition = position, .over = over};
}

void RouteWheel(const MouseState& mouse) {
    PointerEvent event =
        EventAt(PointerEvent::mouseId, mouse.position, FindGraphicAt(mouse.position));
    event.wheel = mouse.wheel;
    if (const SceneObject* const target = FindHandlerObject<WheelHandler>(event.over.Get()))
        Console::Guard([&] { FindEnabled<WheelHandler>(*target)->OnWheel(event); });
}

} // namespace

PointerRouter& PointerRouter::Instance() {
    return Global<PointerRouter>();
}

bool PointerRouter::IsOverUI(int pointerId) const {
    if (const auto known = overUI.find(pointerId); known != overUI.end())
        return known->second;
    // An idle mouse has no entry in the map, so it is looked up on the spot; a finger without an
    // entry gives false.
    return pointerId == PointerEvent::mouseId && FindGraphicAt(Input::Instance().Mouse().position);
}

void PointerRouter::RouteFrame() {
    overUI.clear();
    const Input& input = Input::Instance();
    for (const Touch& touch : input.Touches())
        Route(touch.fingerId, touch.position,
              {.down = touch.phase == TouchPhase::Began,
               .held = !touch.IsLifted(),
               .up = touch.IsLifted(),
               .canceled = touch.phase == TouchPhase::Canceled});

    const MouseState& mouse = input.Mouse();
    if (mouse.left.held || mouse.left.up)
        Route(PointerEvent::mouseId, mouse.position, mouse.left);
    if (mouse.wheel != 0)
        RouteWheel(mouse);
}

void PointerRouter::Route(int pointerId, Vector2 position, const ButtonState& button) {
    SceneObject* const over = FindGraphicAt(position);
    overUI[pointerId] = over != nullptr;
    // The presses so far are passed along so that the new one can leave their handlers alone.
    if (button.down && over)
        presses.push_back(Press(EventAt(pointerId, position, over), presses));

    const auto press = std::ranges::find(presses, pointerId, &Press::PointerId);
    if (press == presses.end())
        return;
    if (button.canceled) {
        press->Cancel();
    } else {
        // Runs in the frames of the down and the up too, so Release works with the final position
        // and object.
        press->MoveTo(position, over);
        if (button.up)
            press->Release();
    }
    if (button.up)
        presses.erase(press);
}

} // namespace Kovalt::inline Engine
