/*
 * Ties a rigid body to its scene object and to the physics world. The world knows the component
 * only from OnEnable to OnDisable, while the angle is kept by the object alone.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

static EnumNameList<RigidBody::Kind> EnumNames(RigidBody::Kind) {
    using enum RigidBody::Kind;
    return {{"dynamic", Dynamic}, {"kinematic", Kinematic}, {"static", Static}};
}

// Pairs each text name with the member that holds its value.
void RigidBody::Describe(FieldTable<RigidBody>& table) {
    table.Field("kind", &RigidBody::kind);
    table.Field("velocity", &RigidBody::velocity);
    table.Field("angularVelocity", &RigidBody::angularVelocity);
    table.Field("gravityScale", &RigidBody::gravityScale);
    table.Field("damping", &RigidBody::damping);
    table.Field("angularDamping", &RigidBody::angularDamping);
}

float RigidBody::Angle() const {
    return Object().Angle();
}

// Writes to the object at once; the physics notices the turn when it next follows the object.
void RigidBody::SetAngle(float degrees) {
    Object().SetAngle(degrees);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void RigidBody::OnDisable() {
    PhysicsWorld::Instance().Remove(*this);
}

} // namespace Kovalt::inline Engine
