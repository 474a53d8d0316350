/*
 * Mirrors a scene object as one Box2D body, with a fixture for each collider. BeforeStep copies
 * the pose, the colliders and the motion into the solver, clamped to its limits. AfterStep gives
 * the new pose to the track and the velocities to the rigid body. The two share stepStart, the
 * pose that the solver started from, so they must enclose the same step.
 */
#include "engine/physics/simulated_body.h"

#include "engine/physics/solver_limits.h"
#include "engine/scene/scene_object.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Kovalt::inline Engine {
namespace {

b2Vec2 ToSolver(Vector2 vector) {
    return {vector.x, vector.y};
}

// The default definition gives a static body at the origin; the steps set its type and place.
// Box2D keeps no reference to the definition.
b2Body* CreateBody(b2World& world) {
    const b2BodyDef definition;
    return world.CreateBody(&definition);
}

} // namespace

// Scales before it clamps: an offset of 2 at scale 3 becomes 6, and a half size of 0 becomes .005.
SimulatedBody::Form SimulatedBody::Form::Of(const Collider& collider, Vector2 scale) {
    const ColliderShape shape = collider.ShapeAt(scale);
    return {.shape = {shape.kind, SolverLimits::halfSize.Clamp(shape.halfSize)},
            .center = SolverLimits::offset.Clamp(collider.offset * scale),
            .friction = SolverLimits::resistance.Clamp(collider.friction),
            .bounciness = SolverLimits::bounciness.Clamp(collider.bounciness)};
}

// The inertia of a unit mass about the body's origin: the shape's own, plus the squared distance
// of its center. A circle with both half sizes 1 and its center at (3, 0) gives 2 / 4 + 9 = 9.5.
float SimulatedBody::Form::Inertia() const {
    const float share = shape.kind == ColliderShape::Kind::Circle ? 1.f / 4 : 1.f / 3;
    return share * glm::dot(shape.halfSize, shape.halfSize) + glm::dot(center, center);
}

// Reads back the pointer that CopyCollider stored, so the collider must still be alive.
Collider& SimulatedBody::ColliderOf(b2Fixture& fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as a number.
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

SimulatedBody::SimulatedBody(b2World& world, SceneObject& object)
    : object(object), body(CreateBody(world)) {}

// Box2D destroys the fixtures along with their body, so the parts need no cleaning up. The world
// must still exist here.
SimulatedBody::~SimulatedBody() {
    body->GetWorld()->DestroyBody(body);
}

// A fresh track makes the new body start where the object is, without the poses of an earlier one.
void SimulatedBody::Add(RigidBody& component) {
    rigidBody = component;
    track = {};
}

// A component that has already been replaced leaves its successor in place.
void SimulatedBody::Remove(const RigidBody& component) {
    if (rigidBody.Get() == &component)
        rigidBody = nullptr;
}

void SimulatedBody::Add(Collider& collider) {
    parts.push_back({collider});
}

void SimulatedBody::Remove(const Collider& collider) {
    const auto part = std::ranges::find_if(
        parts, [&](const Part& candidate) { return candidate.collider.Get() == &collider; });
    if (part == parts.end())
        return;
    // A collider that leaves before its first step has no fixture yet.
    if (part->fixture)
        body->DestroyFixture(part->fixture);
    parts.erase(part);
}

// The motion comes last, because its inertia is summed from the forms that CopyCollider has just
// brought up to date.
void SimulatedBody::BeforeStep() {
    CopyPose();
    const Vector2 scale = object->WorldScale();
    for (Part& part : parts)
        CopyCollider(part, scale);
    if (CanMove())
        CopyMotion();
    else
        body->SetType(b2_staticBody);
}

void SimulatedBody::AfterStep() {
    if (!CanMove())
        return;
    const b2Vec2 position = body->GetPosition();
    const b2Vec2 velocity = body->GetLinearVelocity();
    // The track starts from stepStart and not from its own last pose, so both angles count the
    // same turns. From 725 degrees the solver starts at 5; a turn by 3 is then shown from 5 to 8,
    // not from 725 back to 8.
    track.Advance(stepStart, {{position.x, position.y}, glm::degrees(body->GetAngle())});
    rigidBody->velocity = {velocity.x, velocity.y};
    rigidBody->angularVelocity = glm::degrees(body->GetAngularVelocity());
    Show(1);
}

void SimulatedBody::Show(float fraction) {
    if (CanMove())
        track.Show(*object, fraction);
}

void SimulatedBody::CopyPose() {
    // Without motion there is nothing to blend, so an empty track takes the object's present pose
    // as it is.
    if (!CanMove())
        track = {};
    track.Follow(*object);
    // The remainder lies between -180 and 180: 725 becomes 5, and 190 becomes -170. A float loses
    // fine steps as it grows, which a long spin would otherwise bring about.
    stepStart = {SolverLimits::position.Clamp(track.Latest().position),
                 std::remainder(track.Latest().angle, 360.f)};

    const b2Vec2 position = ToSolver(stepStart.position);
    const float angle = glm::radians(stepStart.angle);
    // Placing a body makes Box2D update the bounds of its fixtures, which one that has not moved
    // can do without.
    if (position != body->GetPosition() || angle != body->GetAngle())
        body->SetTransform(position, angle);
}

void SimulatedBody::CopyCollider(Part& part, Vector2 scale) {
    const Form form = Form::Of(*part.collider, scale);
    // An unchanged fixture must stay, since destroying it would also end its contacts and begin
    // them anew.
    if (part.fixture && part.form == form)
        return;
    if (part.fixture)
        body->DestroyFixture(part.fixture);

    // Both shapes live here because CreateFixture clones the one it is given. The density stays 0,
    // so the fixture adds no mass of its own.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef definition;
    if (form.shape.kind == ColliderShape::Kind::Circle) {
        circle.m_p = ToSolver(form.center);
        circle.m_radius = form.shape.halfSize.x;
        definition.shape = &circle;
    } else {
        box.SetAsBox(form.shape.halfSize.x, form.shape.halfSize.y, ToSolver(form.center), 0);
        definition.shape = &box;
    }
    definition.friction = form.friction;
    definition.restitution = form.bounciness;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(part.collider.Get());
    part.fixture = body->CreateFixture(&definition);
    part.form = form;
}

void SimulatedBody::CopyMotion() {
    using SolverLimits::rate, SolverLimits::resistance;
    // The type goes first: Box2D ignores mass data on a body that is not dynamic and velocities on
    // a static one, and a change of type recomputes the mass.
    body->SetType(rigidBody->kind == RigidBody::Kind::Dynamic ? b2_dynamicBody : b2_kinematicBody);

    // Every body weighs 1 and turns about its origin. Masses by area would set a speck against a
    // whole shard, and Box2D's own sum of the inertia fails for a speck far from the origin.
    b2MassData mass{.mass = 1, .center = {0, 0}, .I = 0};
    // Each part carries an equal share of the mass, so inertias of .5 and 9.5 average to 5.
    // Without parts the loop does not run, and nothing is divided by zero.
    for (const Part& part : parts)
        mass.I += part.form.Inertia() / parts.size();
    body->SetMassData(&mass);

    body->SetLinearVelocity(ToSolver(rate.Clamp(rigidBody->velocity)));
    // The limit applies to degrees: at most 10000 a second, about 174.5 radians.
    body->SetAngularVelocity(glm::radians(rate.Clamp(rigidBody->angularVelocity)));
    body->SetGravityScale(rate.Clamp(rigidBody->gravityScale));
    body->SetLinearDamping(resistance.Clamp(rigidBody->damping));
    body->SetAngularDamping(resistance.Clamp(rigidBody->angularDamping));
}

} // namespace Kovalt::inline Engine
