#pragma once

#include "engine/scene/enabled_components.h"
#include "engine/ui/canvas_group.h"

namespace Kovalt::inline Engine {

// Whether a pointer handler may be sent anything but the end of what it has begun.
template <class Handler>
bool IsUsable(const Handle<Handler>& handler) {
    const Handle<Component> component = handler.template As<Component>();
    return component && component->IsActiveAndEnabled() &&
           CanvasGroup::IsInteractable(component->Object());
}

// The nearest object from `start` upwards that has a usable handler of that kind, or null.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* start) {
    while (start && !IsUsable<Handler>(FindEnabled<Handler>(*start)))
        start = start->Parent();
    return start;
}

} // namespace Kovalt::inline Engine
