#include "engine/ui/pointer.h"

#include "engine/drawing/camera.h"
#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {

Vector2 PointerEvent::ToLocal(const SceneObject& object, Vector2 screenPoint) const {
    const Vector2 world = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    return object.InverseTransformPoint({world, object.Position().z});
}

} // namespace Kovalt::inline Engine
