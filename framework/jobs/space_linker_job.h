#pragma once

#include "framework/jobs/job.h"
#include "framework/spaces/space_physical_item.h"

namespace Kovalt::inline Jobs {

// Moves physical items by their velocity and keeps their bodies with them. It drops an item that
// has no body.
//
// It runs ahead of the other jobs, so an item that is added in a frame's last pass has missed it.
// Such newcomers are placed just before the frame is drawn.
class SpaceLinkerJob final : public UpdateJob<SpacePhysicalItem>, public ISpaceJob {
public:
    static constexpr int priority = -1000;

    SpaceLinkerJob();
    int GetPriority() const override { return priority; }

private:
    void ToWork() override;
    void OnSubscribe(const std::shared_ptr<SpacePhysicalItem>& item) override;
    void PlaceNewcomers();

    std::vector<std::weak_ptr<SpacePhysicalItem>> newcomers;
    Subscription beforeDraw;
};

// An item with a place in three dimensions.
class ISpacePhysicalItem3D : public virtual IJobSubscriber {
public:
    // Moves by its velocity and brings its body along. False when it has no body.
    virtual bool Advance(float delta) = 0;
};

// The linker of items in three dimensions.
class SpaceLinker3DJob final : public UpdateJob<ISpacePhysicalItem3D>, public ISpaceJob {
public:
    int GetPriority() const override { return SpaceLinkerJob::priority; }

private:
    void ToWork() override;
};

} // namespace Kovalt::inline Jobs
