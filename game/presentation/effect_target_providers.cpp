/*
 * Lets a flight follow a scene object or an item of the space, and asks the emitter's function for
 * another when that one has gone. Replacement happens in HasTarget, while GetPosition just reads,
 * so HasTarget has to be called first for the position to be that of the new target.
 */
#include "game/presentation/effect_target_providers.h"

#include "engine/scene/scene_object.h"
#include "framework/spaces/space_physical_item.h"

namespace KMatchThree::inline Core {

EffectTransformProvider::EffectTransformProvider(Handle<SceneObject> transform,
                                                 NewTarget getNewTarget)
    : transform(std::move(transform)), getNewTarget(std::move(getNewTarget)) {}

Vector2 EffectTransformProvider::GetPosition() const {
    if (!transform)
        return {};
    const Vector3 world = transform->Position();
    return {world.x, world.y};
}

bool EffectTransformProvider::HasTarget() {
    if (transform)
        return true;
    if (!getNewTarget)
        return false;
    // Stored even when null, in which case the next call asks again.
    transform = getNewTarget();
    return static_cast<bool>(transform);
}

NodeEffectItemProvider::NodeEffectItemProvider(std::shared_ptr<SpacePhysicalItem> item,
                                               NewTarget getNewTarget)
    : item(item), getNewTarget(std::move(getNewTarget)) {}

Vector2 NodeEffectItemProvider::GetPosition() const {
    const auto target = item.lock();
    return Exists(target) ? target->Position() : Vector2();
}

bool NodeEffectItemProvider::HasTarget() {
    if (Exists(item.lock()))
        return true;
    if (!getNewTarget)
        return false;
    const auto next = getNewTarget();
    // Held weakly, so a replacement must have another owner to outlast this call.
    item = next;
    return Exists(next);
}

} // namespace KMatchThree::inline Core
