#pragma once

#include "engine/core/event.h"
#include "engine/physics/collision.h"

namespace Kovalt {

// Passes the collisions of its object on to whoever subscribes.
class Collision2DEvent final : public Component, public CollisionListener {
public:
    Event<const Collision&> onEnter;
    Event<const Collision&> onStay;
    Event<const Collision&> onExit;

private:
    void OnCollisionBegin(const Collision& collision) override { onEnter.Raise(collision); }
    void OnCollisionStay(const Collision& collision) override { onStay.Raise(collision); }
    void OnCollisionEnd(const Collision& collision) override { onExit.Raise(collision); }
};

} // namespace Kovalt
