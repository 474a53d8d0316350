/*
 * Holds the process-wide job list, runs one pass of it per coroutine step, and drops its
 * subscribers at shutdown.
 */
#include "framework/jobs/job_system.h"

#include "engine/app/application.h"
#include "engine/core/global.h"
#include "framework/routines/global_coroutine.h"

namespace Kovalt::inline Jobs::JobSystem {
namespace {

struct ProcessJobs {
    JobList jobs{{std::make_shared<SelfUpdateJob>()}};
    // Declared after the jobs, so it is destroyed before the list that its handler uses.
    Subscription atShutdown =
        Application::Instance().onShutdown.Subscribe([this] { jobs.UnsubscribeAll(); });
};

Routine DoUpdateJob() {
    while (true) {
        // Yielding first keeps the start of the routine from running a pass itself.
        co_yield NextStep;
        AllJobs().Do();
    }
}

} // namespace

const JobList& AllJobs() {
    return Global<ProcessJobs>().jobs;
}

void Initialize() {
    GlobalCoroutine::Run(DoUpdateJob());
}

} // namespace Kovalt::inline Jobs::JobSystem
