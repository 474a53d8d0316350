#pragma once

#include "framework/jobs/job_list.h"
#include "framework/jobs/self_update_job.h"

// The process-wide jobs, which serve scene behaviours. They make one pass a frame.
namespace Kovalt::inline Jobs::JobSystem {

const JobList& AllJobs();

// Works before the launch too. Raises InvalidOperationError when there is no J.
template <class J>
void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) {
    AllJobs().Subscribe<J>(subscriber);
}

inline void Unsubscribe(const IJobSubscriber& subscriber) {
    AllJobs().Unsubscribe(subscriber);
}

// The launch step, which starts the passes.
void Initialize();

} // namespace Kovalt::inline Jobs::JobSystem
