#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kovalt::inline Engine {

class Collider;
class RigidBody;
class SceneObject;
class SimulatedBody;

// Who steps the physics: the frame, in each of its fixed steps, or whoever calls Simulate.
enum class SimulationMode { FixedStep = 0, Script = 2 };

// Moves the enabled rigid bodies among the enabled colliders, and reports their collisions. It does
// no work while nothing can move.
class PhysicsWorld {
public:
    // The most seconds that one call of Simulate covers.
    static constexpr float maxDelta = 1;

    static PhysicsWorld& Instance();

    PhysicsWorld();
    ~PhysicsWorld();

    // Lets `delta` seconds pass, in steps no longer than the fixed one. Raises
    // InvalidOperationError outside the script mode, and when a collision listener calls it.
    void Simulate(float delta);

    // The frame's two calls, which do nothing in the script mode. The second follows the fixed
    // steps: it shows the bodies one step in the past, which keeps them smooth at any frame rate.
    void FixedStep();
    void Interpolate();

    SimulationMode mode = SimulationMode::FixedStep;
    Vector2 gravity{0, -9.81f};

private:
    friend class Collider;
    friend class RigidBody;

    class Solver;

    void Add(RigidBody& rigidBody);
    // Gives the number of this activation.
    std::uint64_t Add(Collider& collider);
    void Remove(const RigidBody& rigidBody);
    void Remove(const Collider& collider);
    template <class Part>
    void RemovePart(const Part& part);
    SimulatedBody& BodyOf(SceneObject& object);
    void Step(float delta);

    std::unique_ptr<Solver> solver;
    // In the order of their coming. Declared after the solver, which must outlive them.
    std::vector<std::unique_ptr<SimulatedBody>> bodies;
    std::uint64_t activations = 0;
    bool isStepping = false;
};

} // namespace Kovalt::inline Engine
