#pragma once

#include "engine/physics/collider.h"

namespace Kovalt::inline Engine {

// Two colliders that touch, as one of them sees it, in world coordinates.
struct Collision {
    Handle<Collider> own;
    // Empty in the report of an end that its destruction has caused.
    Handle<Collider> other;
    Vector2 point;
    // The way in which the other collider pushes this one.
    Vector2 normal;
    // The velocity of the other collider less this one's, before they act on each other.
    Vector2 relativeVelocity;
};

// A component that, while it is enabled, hears of the collisions of its object's colliders.
//
// Reports come once a step is over, so a listener may change anything. A collider that is switched
// off hears no more, not even the end; the one that it touched does.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;

    virtual void OnCollisionBegin(const Collision& /*collision*/) {}
    // In every further step in which they touch.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    // The collision is the last one that was reported.
    virtual void OnCollisionEnd(const Collision& /*collision*/) {}
};

} // namespace Kovalt::inline Engine
