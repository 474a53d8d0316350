#pragma once

#include "base/utilities/sequence.h"
#include "engine/scene/method_call.h"
#include "engine/scene/rect_transform.h"

namespace Kovalt::inline Extensions::inline ExtensionsEngine {

// The first descendant of that name, depth first: a child's own descendants come before its next
// sibling.
Handle<SceneObject> GetChildByName(const SceneObject& object, std::string_view name);
// The object, then its children; with `deep`, each followed by all below it. The hierarchy is read
// as the walk goes.
Sequence<Handle<SceneObject>> AndAllChild(Handle<SceneObject> object, bool deep = true);

// Puts it at its parent's origin, unturned and unscaled.
void Reset(SceneObject& object);
// Resets it and makes it fill its parent.
void Maximize(RectTransform& rectangle);
// From the lower left to the upper right corner, in world units.
Rect GetWorldRect(const RectTransform& rectangle);

// The M on the component's object, which is added if it is missing. Empty for an empty handle.
template <class M>
Handle<M> GetOrAddComponent(Handle<const Component> component) {
    if (!component)
        return {};
    const Handle<M> present = component->Object().GetComponent<M>();
    return present ? present : component->Object().AddComponent<M>();
}

// Each sets `found`, also when that leaves it empty, and tells whether there was an M.
template <class M>
bool SetupComponent(Handle<const Component> component, Handle<M>& found) {
    found = component ? component->Object().GetComponent<M>() : nullptr;
    return static_cast<bool>(found);
}

// The first on the object or below it, active or not.
template <class M>
bool SetupChildComponent(Handle<const SceneObject> object, Handle<M>& found) {
    found = object ? object->GetComponentInChildren<M>(Inactive::Include) : nullptr;
    return static_cast<bool>(found);
}

template <class M>
bool SetupChildComponent(Handle<const Component> component, Handle<M>& found) {
    return SetupChildComponent(component ? &component->Object() : nullptr, found);
}

// At the end of the frame. A rectangle stands for its whole object; null is passed over.
void Destroy(Handle<SceneElement> element);

// Makes `action` the only listener that code has added; an empty one leaves none.
template <class... Args>
void SetSingleListner(UIEvent<Args...>& event,
                      std::type_identity_t<std::function<void(Args...)>> action) {
    event.RemoveAllListeners();
    event.AddListener(std::move(action)).Detach();
}

} // namespace Kovalt::inline Extensions::inline ExtensionsEngine

namespace Kovalt::inline Utilities::EngineUtils {

// Null when the object is null or has no rectangle.
inline Handle<RectTransform> rect(Handle<SceneObject> object) {
    return object ? object->Rectangle() : nullptr;
}

} // namespace Kovalt::inline Utilities::EngineUtils
