#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/pose_track.h"
#include "engine/physics/rigid_body.h"

class b2Body;
class b2Fixture;
class b2World;

namespace Kovalt::inline Engine {

// The solver's copy of one scene object, with its enabled rigid body and colliders. The components
// are the authority and know nothing of it, so either side may be destroyed first.
class SimulatedBody {
public:
    static Collider& ColliderOf(b2Fixture& fixture);

    SimulatedBody(b2World& world, SceneObject& object);
    SimulatedBody(const SimulatedBody&) = delete;
    SimulatedBody& operator=(const SimulatedBody&) = delete;
    ~SimulatedBody();

    void Add(RigidBody& component);
    void Remove(const RigidBody& component);
    void Add(Collider& collider);
    void Remove(const Collider& collider);

    bool BelongsTo(const SceneObject& candidate) const { return object.Get() == &candidate; }
    bool IsEmpty() const { return !rigidBody && parts.empty(); }
    bool CanMove() const { return rigidBody && rigidBody->kind != RigidBody::Kind::Static; }

    // Copies the object and its components to the solver, and the outcome back.
    void BeforeStep();
    void AfterStep();
    // Places the object at a fraction of the latest step.
    void Show(float fraction);

private:
    // All that a fixture is made from, within the solver's limits.
    struct Form {
        static Form Of(const Collider& collider, Vector2 scale);

        bool operator==(const Form&) const = default;
        float Inertia() const;

        ColliderShape shape;
        Vector2 center;
        float friction = 0;
        float bounciness = 0;
    };

    struct Part {
        Handle<Collider> collider;
        Form form;
        // Null until its first step.
        b2Fixture* fixture = nullptr;
    };

    void CopyPose();
    void CopyCollider(Part& part, Vector2 scale);
    void CopyMotion();

    Handle<SceneObject> object;
    Handle<RigidBody> rigidBody;
    std::vector<Part> parts;
    b2Body* body;
    PoseTrack track;
    BodyPose stepStart;
};

} // namespace Kovalt::inline Engine
