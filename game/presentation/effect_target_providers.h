#pragma once

#include "engine/math/vector.h"
#include "engine/scene/handle.h"
#include "game/presentation/effect_callback.h"

#include <functional>
#include <memory>

namespace Kovalt::inline Engine {

class SceneObject;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Spaces {

class SpacePhysicalItem;

} // namespace Kovalt::inline Spaces

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Where a flying node goes: a target that may move on the way or vanish, and may then be replaced.
// It serves one flight. The emitter sets the action that the flight calls on arrival.
class EffectTargetProvider : public IEffectCallback {
public:
    // The target's place now, in the coordinates of the effect's space.
    virtual Vector2 GetPosition() const = 0;
    // Whether there is a target now; one that has gone may be replaced here.
    virtual bool HasTarget() = 0;

    std::function<void()> onReachTarget;
};

// A fixed point, which is always there.
class EffectVectorProvider final : public EffectTargetProvider {
public:
    explicit EffectVectorProvider(Vector2 position) : position(position) {}

    Vector2 GetPosition() const override { return position; }
    bool HasTarget() override { return true; }

    Vector2 position;
};

// A scene object, followed in the world for as long as it exists.
class EffectTransformProvider final : public EffectTargetProvider {
public:
    using NewTarget = std::function<Handle<SceneObject>()>;

    EffectTransformProvider(Handle<SceneObject> transform, NewTarget getNewTarget);

    // (0, 0) without an object.
    Vector2 GetPosition() const override;
    bool HasTarget() override;

    Handle<SceneObject> transform;
    NewTarget getNewTarget;
};

// An item of the space, such as a slot of the board, followed while it lives.
class NodeEffectItemProvider final : public EffectTargetProvider {
public:
    using NewTarget = std::function<std::shared_ptr<SpacePhysicalItem>()>;

    NodeEffectItemProvider(std::shared_ptr<SpacePhysicalItem> item, NewTarget getNewTarget);

    // (0, 0) once the item has gone or been killed.
    Vector2 GetPosition() const override;
    bool HasTarget() override;

    // Killed is not freed, so a killed item is still told apart from a live one.
    std::weak_ptr<SpacePhysicalItem> item;
    NewTarget getNewTarget;
};

} // namespace KMatchThree::inline Core
