/*
 * Works out world placement from local position, rotation and scale along the chain of parents.
 * World setters convert to local values first; a changed local value makes InvalidateWorld mark
 * the subtree stale and raise onMoved. LocalToWorld rebuilds a stale matrix when it is next read,
 * starting with the parents.
 */
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/quaternion.hpp>

namespace Kovalt::inline Engine {
namespace {

Vector3 Unscale(Vector3 value, Vector3 scale) {
    const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

} // namespace

void SceneObject::SetLocalPosition(Vector3 position) {
    MoveTo(position);
    if (rectangle)
        rectangle->FollowObject();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    // Unit length is what lets the conjugate serve as the inverse rotation elsewhere in these
    // methods.
    rotation = glm::normalize(rotation);
    if (localRotation == rotation)
        return;
    localRotation = rotation;
    InvalidateWorld();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (localScale == scale)
        return;
    localScale = scale;
    InvalidateWorld();
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion SceneObject::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

Vector3 SceneObject::WorldScale() const {
    return parent ? parent->WorldScale() * localScale : localScale;
}

const glm::mat4& SceneObject::LocalToWorld() const {
    if (isWorldStale) {
        glm::mat4 local = glm::mat4_cast(localRotation);
        for (int axis = 0; axis < 3; ++axis)
            local[axis] *= localScale[axis];
        local[3] = Vector4(localPosition, 1);
        localToWorld = parent ? parent->LocalToWorld() * local : local;
        isWorldStale = false;
    }
    return localToWorld;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    // Undoes the transforms from the outermost parent inward, then offset, rotation and scale.
    // With no parent or turn, a position of 10 and a scale of 2, world 14 becomes (14 - 10) / 2 =
    // 2.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return Unscale(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

// Must run while the old parent is still set, since Rotation and WorldScale climb through it. It
// marks nothing stale; Link does that. A world scale of 6 under a new parent scaled by 3 becomes a
// local 2.
void SceneObject::RebaseRotationAndScale(const SceneObject* newParent) {
    localRotation = newParent ? glm::conjugate(newParent->Rotation()) * Rotation() : Rotation();
    localScale = newParent ? Unscale(WorldScale(), newParent->WorldScale()) : WorldScale();
}

void SceneObject::MoveTo(Vector3 position) {
    if (localPosition == position)
        return;
    localPosition = position;
    InvalidateWorld();
}

void SceneObject::InvalidateWorld() {
    // If this matrix was stale already, everything below it is too, so the walk can stop without
    // raising onMoved again.
    if (std::exchange(isWorldStale, true))
        return;
    for (const auto& child : children)
        child->InvalidateWorld();
    onMoved.Raise();
}

} // namespace Kovalt::inline Engine
