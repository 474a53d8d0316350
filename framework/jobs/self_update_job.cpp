/*
 * Runs passes over the ready subscribers until none asks for another, each under a new number so
 * that all can update again.
 */
#include "framework/jobs/self_update_job.h"

namespace Kovalt::inline Jobs {

void SelfUpdateJob::Do() {
    do {
        // Cleared before the work, so that a request made during the pass survives until the test.
        updater.repeate = false;
        Work();
    } while (updater.repeate);
}

void SelfUpdateJob::ToWork() {
    // Adding as unsigned lets the number wrap from the largest int to the lowest without signed
    // overflow.
    frameID = static_cast<int>(static_cast<unsigned>(frameID) + 1);
    for (const auto& subscriber : Subscribers()) {
        // Set anew for each subscriber, since they all receive the same modifiable updater.
        updater.frameID = frameID;
        if (subscriber->IsReadyForUpdate())
            subscriber->TakeTurn(updater);
    }
}

} // namespace Kovalt::inline Jobs
