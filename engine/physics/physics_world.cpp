/*
 * Steps Box2D and keeps one simulated body for each object that has a collider or rigid body.
 * Steps come from FixedStep or from Simulate, depending on the mode, and both end in Step. That
 * prepares the bodies, runs the solver, lets the bodies take up the result and only then reports
 * the touches that PreSolve has noted.
 */
#include "engine/physics/physics_world.h"

#include "engine/app/frame_time.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"
#include "engine/physics/collision_reporter.h"
#include "engine/physics/simulated_body.h"
#include "engine/physics/solver_limits.h"

#include <box2d/box2d.h>

namespace Kovalt::inline Engine {

// Box2D's world, and the touches that it meets in a step.
class PhysicsWorld::Solver final : private b2ContactListener {
public:
    Solver() {
        // Box2D keeps this pointer, so the solver must stay at one address; the world owns it
        // through a unique pointer.
        world.SetContactListener(this);
        // A sleeping body would report no touches, and hang in the air when its floor is moved.
        world.SetAllowSleeping(false);
    }

    void Step(float delta, Vector2 gravity) {
        constexpr int velocityIterations = 8;
        constexpr int positionIterations = 3;
        world.SetGravity({gravity.x, gravity.y});
        world.Step(delta, velocityIterations, positionIterations);
    }

    b2World world{{0, 0}};
    CollisionReporter reporter;

private:
    // Box2D calls this for touching contacts before it resolves them, with its world locked.
    // Touches are therefore only noted here, and listeners hear of them after the step.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // The manifold's normal points from fixture A to fixture B. Taking B as the own side makes
        // it the way in which the other pushes.
        b2Fixture& own = *contact->GetFixtureB();
        b2Fixture& other = *contact->GetFixtureA();
        if (SimulatedBody::ColliderOf(own).Ignores(SimulatedBody::ColliderOf(other))) {
            // This holds for the current step only, so the question is asked anew in each one.
            contact->SetEnabled(false);
            return;
        }

        b2WorldManifold touch;
        contact->GetWorldManifold(&touch);
        const int lastPoint = contact->GetManifold()->pointCount - 1;
        // With two points this is their middle; with one, both terms are the same point and the
        // mean is that point.
        const b2Vec2 point = .5f * (touch.points[0] + touch.points[lastPoint]);
        const b2Vec2 velocity = other.GetBody()->GetLinearVelocityFromWorldPoint(point) -
                                own.GetBody()->GetLinearVelocityFromWorldPoint(point);
        reporter.Note({.own = SimulatedBody::ColliderOf(own),
                       .other = SimulatedBody::ColliderOf(other),
                       .point = {point.x, point.y},
                       .normal = {touch.normal.x, touch.normal.y},
                       .relativeVelocity = {velocity.x, velocity.y}});
    }
};

PhysicsWorld& PhysicsWorld::Instance() {
    return Global<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : solver(std::make_unique<Solver>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float delta) {
    if (mode != SimulationMode::Script)
        throw InvalidOperationError("The physics steps by itself outside the script mode");
    if (isStepping)
        throw InvalidOperationError("The physics cannot be stepped from a collision report");

    delta = SolverLimits::Range{0, maxDelta}.Clamp(delta);
    if (delta < SolverLimits::shortestStep)
        return;
    // Rounding up keeps each part no longer than the fixed step. If that were 0.02, a delta of
    // 0.05 would make three steps of about 0.0167.
    const auto steps = static_cast<int>(std::ceil(delta / FrameTime::fixedStep));
    for (int step = 0; step < steps; ++step)
        Step(delta / steps);
}

void PhysicsWorld::FixedStep() {
    if (mode == SimulationMode::FixedStep)
        Step(FrameTime::fixedStep);
}

void PhysicsWorld::Interpolate() {
    if (mode == SimulationMode::FixedStep)
        for (const auto& body : bodies)
            body->Show(FrameTime::FixedStepFraction());
}

void PhysicsWorld::Add(RigidBody& rigidBody) {
    BodyOf(rigidBody.Object()).Add(rigidBody);
}

std::uint64_t PhysicsWorld::Add(Collider& collider) {
    BodyOf(collider.Object()).Add(collider);
    // Each switching on gets a new number, by which the reporter tells a collider's separate
    // activations apart.
    return ++activations;
}

template <class Part>
void PhysicsWorld::RemovePart(const Part& part) {
    SimulatedBody& body = BodyOf(part.Object());
    body.Remove(part);
    // The rigid body and colliders of an object share one body, which goes when the last of them
    // is removed.
    if (body.IsEmpty())
        std::erase_if(bodies, [&](const auto& candidate) { return candidate.get() == &body; });
}

void PhysicsWorld::Remove(const RigidBody& rigidBody) {
    RemovePart(rigidBody);
}

void PhysicsWorld::Remove(const Collider& collider) {
    RemovePart(collider);
}

SimulatedBody& PhysicsWorld::BodyOf(SceneObject& object) {
    for (const auto& body : bodies)
        if (body->BelongsTo(object))
            return *body;
    // The first part of an object to be added creates its body.
    return *bodies.emplace_back(std::make_unique<SimulatedBody>(solver->world, object));
}

void PhysicsWorld::Step(float delta) {
    // What touched the last body to go is still owed the end of that collision.
    if (std::ranges::none_of(bodies, &SimulatedBody::CanMove) && !solver->reporter.HasTouches())
        return;

    isStepping = true;
    // Runs after the reports, even if something throws, so a listener that calls Simulate meets
    // the error there.
    const ScopeExit end([this] { isStepping = false; });
    for (const auto& body : bodies)
        body->BeforeStep();
    solver->Step(delta, SolverLimits::rate.Clamp(gravity));
    for (const auto& body : bodies)
        body->AfterStep();
    // The loops over `bodies` are over by now, so listeners may add or remove parts.
    solver->reporter.Report();
}

} // namespace Kovalt::inline Engine
