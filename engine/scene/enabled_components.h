#pragma once

#include "engine/scene/scene_object.h"

// Searches among the components of one object that pass over those that are switched off. T is a
// component class or any interface. They make no handles, and are cheap enough for every frame.
namespace Kovalt::inline Engine {

template <class T, class Action>
void ForEachEnabled(const SceneObject& object, Action action) {
    for (std::size_t index = 0; index < object.ComponentCount(); ++index)
        if (Component& component = object.ComponentAt(index); component.IsEnabled())
            if (T* const match = dynamic_cast<T*>(&component))
                action(*match);
}

template <class T>
T* FindEnabled(const SceneObject& object) {
    T* first = nullptr;
    ForEachEnabled<T>(object, [&](T& match) { first = first ? first : &match; });
    return first;
}

} // namespace Kovalt::inline Engine
