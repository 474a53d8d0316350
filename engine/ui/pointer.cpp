/*
 * Takes a screen point through the camera of the canvas around an object into that object's own
 * space; without a camera, the pixels themselves serve as world coordinates.
 */
#include "engine/ui/pointer.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Kovalt::inline Engine {

Vector2 PointerEvent::ToLocal(const SceneObject& object, Vector2 screenPoint) const {
    const Handle<Canvas> canvas = object.GetComponentInParent<Canvas>();
    const Camera* const camera = canvas ? canvas->CurrentCamera() : nullptr;
    const Vector2 world = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    return object.InverseTransformPoint({world, object.Position().z});
}

} // namespace Kovalt::inline Engine
