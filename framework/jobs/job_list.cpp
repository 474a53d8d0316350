/*
 * Sorts the jobs once, at construction, and then forwards subscriptions and passes to them in that
 * order.
 */
#include "framework/jobs/job_list.h"

namespace Kovalt::inline Jobs {

JobList::JobList(std::vector<std::shared_ptr<IJob>> jobs) : jobs(std::move(jobs)) {
    // Priorities 0, -1000 and -1 become -1000, -1 and 0, and equals keep their given order. The
    // update jobs are picked afterwards to inherit it.
    std::ranges::stable_sort(this->jobs, {}, &IJob::GetPriority);
    updateJobs = GetJobs<IUpdateJob>();
}

void JobList::Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) const {
    for (const auto& job : jobs)
        job->Subscribe(subscriber);
}

void JobList::Unsubscribe(const IJobSubscriber& subscriber) const {
    for (const auto& job : jobs)
        job->Unsubscribe(subscriber);
}

void JobList::UnsubscribeAll() const {
    for (const auto& job : jobs)
        job->UnsubscribeAll();
}

void JobList::Do() const {
    for (const auto& job : updateJobs)
        job->Do();
}

} // namespace Kovalt::inline Jobs
