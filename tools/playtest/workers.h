#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace KMatchThree::Playtest {

// What became of a job that ran in a process of its own.
struct JobOutcome {
    // What the job gave back, when it ended well.
    std::string output;
    // Why it did not: what it raised, how its process died, or that it ran out of time. Empty when
    // it ended well.
    std::string failure;
};

// Runs the jobs 0 to count - 1, each in a new process forked from this one, at most `workers` at a
// time and begun in the order of their numbers. The game keeps process-wide state, so every job
// starts from a process in which nothing of it has run yet. `job` runs in the child; a job that
// raises fails with the message. `done` runs here, as each job ends. A job still running after
// the timeout is killed.
void RunJobs(int count, int workers, std::chrono::seconds timeout,
             const std::function<std::string(int job)>& job,
             const std::function<void(int job, JobOutcome outcome)>& done);

} // namespace KMatchThree::Playtest
