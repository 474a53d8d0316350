#pragma once

#include "framework/jobs/job.h"

#include <limits>

namespace Kovalt::inline Jobs {

// Gives each subscriber that is ready one frame update a pass. What one throws is logged, and costs
// the others nothing.
class SelfUpdateJob final : public UpdateJob<ISelfUpdate>, public ISpaceJob {
public:
    int GetPriority() const override { return -1; }
    // Repeats the pass for as long as a subscriber asks for that.
    void Do() override;

private:
    void ToWork() override;

    Updater updater;
    int frameID = std::numeric_limits<int>::min();
};

} // namespace Kovalt::inline Jobs
