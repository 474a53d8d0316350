#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Kovalt::inline Engine {

// Lets the physics move its object, in the shape of the colliders on that same object.
//
// Every step reads the fields and writes the velocities back, so they may be set at any time, also
// while the body is switched off. Moving or turning the object teleports the body.
class RigidBody final : public Component {
public:
    enum class Kind {
        // Falls, and is pushed by what it meets.
        Dynamic,
        // Keeps its velocities, and pushes dynamic bodies aside.
        Kinematic,
        // Stands still, like a collider without a body.
        Static,
    };

    static void Describe(FieldTable<RigidBody>& table);

    // The object's angle in the world.
    float Angle() const;
    void SetAngle(float degrees);

    Kind kind = Kind::Dynamic;
    // World units a second.
    Vector2 velocity;
    // Degrees a second, counter-clockwise.
    float angularVelocity = 0;
    float gravityScale = 1;
    // A damping of d leaves about exp(-d) of the velocity after a second.
    float damping = 0;
    float angularDamping = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kovalt::inline Engine
