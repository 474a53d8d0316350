/*
 * Steps the 2D physics from a coroutine and tells subscribers before and after each step. The
 * coroutine puts the stage and the time into the shared stepping and then raises its event, upon
 * which each active job reads them back to choose the call. Both must therefore be set before the
 * event is raised.
 */
#include "framework/jobs/physics_jobs.h"

#include "engine/app/frame_time.h"
#include "engine/physics/physics_world.h"
#include "framework/routines/global_coroutine.h"

namespace Kovalt::inline Jobs {
namespace {

using enum PhysicsStepping::Stage;

Routine Simulating2D() {
    PhysicsStepping& stepping = Physics2DJob::Stepping();
    PhysicsWorld& world = PhysicsWorld::Instance();
    double lastTime = FrameTime::Now();
    // Any other mode ends the routine, and only another Initialize starts it again.
    while (world.mode == SimulationMode::Script) {
        // With 0.02 seconds since the last step and a time scale of 0.5, the step is 0.01.
        stepping.deltaTime = static_cast<float>(FrameTime::Now() - lastTime) * stepping.timeScale;
        lastTime = FrameTime::Now();

        stepping.stage = BeforeSimulate;
        stepping.onSimulate.Raise();
        world.Simulate(stepping.deltaTime);
        stepping.stage = AfterSimulate;
        stepping.onSimulate.Raise();
        co_yield NextStep;
    }
}

} // namespace

void Physics2DJob::Initialize() {
    GlobalCoroutine::Run(Simulating2D());
}

void Physics2DJob::ToWork() {
    for (const auto& subscriber : Subscribers()) {
        if (Stepping().stage == BeforeSimulate)
            subscriber->BeforeSimulatePhysic2D(Stepping().deltaTime);
        else
            subscriber->AfterSimulatePhysic2D();
    }
}

void Physics3DJob::ToWork() {
    for (const auto& subscriber : Subscribers()) {
        if (Stepping().stage == BeforeSimulate)
            subscriber->BeforeSimulatePhysic3D(Stepping().deltaTime);
        else
            subscriber->AfterSimulatePhysic3D();
    }
}

} // namespace Kovalt::inline Jobs
