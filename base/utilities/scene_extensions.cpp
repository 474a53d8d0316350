/*
 * Finds and walks the objects below a scene object, resets or stretches transforms, and destroys
 * elements. For a deep walk WalkDown and AndAllChild call each other, one nested sequence for each
 * level.
 */
#include "base/utilities/scene_extensions.h"

namespace Kovalt::inline Extensions::inline ExtensionsEngine {
namespace {

// For a root with children A and B, where A holds A1, a deep walk gives root, A, A1, B and a
// shallow one root, A, B.
Generator<Handle<SceneObject>> WalkDown(Handle<SceneObject> object, bool deep) {
    co_yield object;
    for (std::size_t index = 0; index < object->ChildCount(); ++index) {
        if (!deep) {
            co_yield object->Child(index);
            continue;
        }
        for (const Handle<SceneObject>& below : AndAllChild(object->Child(index)))
            co_yield below;
    }
}

} // namespace

// The object's own name is not tested. An empty handle means that no descendant matched.
Handle<SceneObject> GetChildByName(const SceneObject& object, std::string_view name) {
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        SceneObject& child = object.Child(index);
        if (const Handle<SceneObject> found =
                child.name == name ? child : GetChildByName(child, name))
            return found;
    }
    return {};
}

Sequence<Handle<SceneObject>> AndAllChild(Handle<SceneObject> object, bool deep) {
    return Sequence<Handle<SceneObject>>(&WalkDown, std::move(object), deep);
}

void Reset(SceneObject& object) {
    object.SetLocalRotation({});
    object.SetLocalPosition({});
    object.SetLocalScale(Vector3(1));
}

void Maximize(RectTransform& rectangle) {
    Reset(rectangle.Object());
    // The anchors are the parent's opposite corners, and zero offsets leave no margin to them.
    rectangle.SetAnchorMin({0, 0});
    rectangle.SetAnchorMax({1, 1});
    rectangle.SetOffsets({}, {});
}

Rect GetWorldRect(const RectTransform& rectangle) {
    const auto corners = rectangle.WorldCorners();
    return Rect::FromCorners(corners[0], corners[2]);
}

void Destroy(Handle<SceneElement> element) {
    // Any other element is destroyed by itself, and a null handle reaches neither call.
    if (const auto rectangle = element.As<RectTransform>())
        rectangle->Object().Destroy();
    else if (element)
        element->Destroy();
}

} // namespace Kovalt::inline Extensions::inline ExtensionsEngine
