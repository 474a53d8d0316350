#pragma once

#include "engine/core/event.h"
#include "engine/core/global.h"
#include "framework/jobs/job.h"

namespace Kovalt::inline Jobs {

// Is called around each step of the physics, provided that the framework takes those steps.
class IPhysic2DSimulated : public virtual IJobSubscriber {
public:
    virtual void BeforeSimulatePhysic2D(float deltaTime) = 0;
    virtual void AfterSimulatePhysic2D() = 0;
};

// The same in three dimensions.
class IPhysic3DSimulated : public virtual IJobSubscriber {
public:
    virtual void BeforeSimulatePhysic3D(float deltaTime) = 0;
    virtual void AfterSimulatePhysic3D() = 0;
};

// The stepping of one kind of physics, which all spaces share.
struct PhysicsStepping {
    enum class Stage { BeforeSimulate = 0, AfterSimulate = 1 };

    // Raised in both stages of a step.
    Event<> onSimulate;
    Stage stage = Stage::BeforeSimulate;
    float deltaTime = 0;
    // The last that any space has set for itself.
    float timeScale = 1;
};

// A job that works when the physics steps, and not in the passes of its space.
template <class T>
class PhysicsJob : public Job<T>, public ISpaceJob {
public:
    static PhysicsStepping& Stepping() { return Global<SteppingOfKind>(); }

    // From its first subscriber on.
    bool IsActive() const { return simulation.IsActive(); }

private:
    struct SteppingOfKind : PhysicsStepping {};

    void OnSubscribe(const std::shared_ptr<T>&) final {
        if (!IsActive())
            simulation = Stepping().onSimulate.Subscribe([this] { this->Work(); });
    }

    Subscription simulation;
};

// Tells its subscribers of the steps of the 2D physics.
class Physics2DJob final : public PhysicsJob<IPhysic2DSimulated> {
public:
    // The launch step. If the physics is left to a script, it is stepped once a frame from then on.
    static void Initialize();

private:
    void ToWork() override;
};

// Its twin for three dimensions.
class Physics3DJob final : public PhysicsJob<IPhysic3DSimulated> {
public:
    // The launch step. The engine has no 3D physics, so there is nothing to start.
    static void Initialize() {}

private:
    void ToWork() override;
};

} // namespace Kovalt::inline Jobs
