#pragma once

#include "framework/jobs/job.h"

namespace Kovalt::inline Jobs {

// The jobs of one space, or of the whole application, by ascending priority.
class JobList {
public:
    JobList() = default;
    explicit JobList(std::vector<std::shared_ptr<IJob>> jobs);

    // To every job that takes it.
    void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) const;
    // To the first J. Raises InvalidOperationError when there is none.
    template <class J>
    void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) const {
        const auto job = GetJob<J>();
        if (!job)
            throw InvalidOperationError("Job is not found");
        job->Subscribe(subscriber);
    }
    // The jobs may have been its last owners: the caller must hold it.
    void Unsubscribe(const IJobSubscriber& subscriber) const;
    void UnsubscribeAll() const;

    // One pass of the update jobs.
    void Do() const;

    template <class M>
    std::shared_ptr<M> GetJob() const {
        for (const auto& job : jobs)
            if (auto match = std::dynamic_pointer_cast<M>(job))
                return match;
        return nullptr;
    }

    template <class M>
    std::vector<std::shared_ptr<M>> GetJobs() const {
        std::vector<std::shared_ptr<M>> matches;
        for (const auto& job : jobs)
            if (auto match = std::dynamic_pointer_cast<M>(job))
                matches.push_back(std::move(match));
        return matches;
    }

private:
    std::vector<std::shared_ptr<IJob>> jobs;
    std::vector<std::shared_ptr<IUpdateJob>> updateJobs;
};

} // namespace Kovalt::inline Jobs
