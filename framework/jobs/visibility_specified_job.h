#pragma once

#include "base/utilities/delayed_access.h"
#include "framework/jobs/job.h"
#include "framework/spaces/space_physical_item.h"

namespace Kovalt::inline Jobs {

// An entity whose view decides which items are visible.
class IVisibilitySpecifiedCamera {
public:
    virtual ~IVisibilitySpecifiedCamera() = default;

    virtual Vector2 ViewPosition() const = 0;
    // Half the side of the square that it sees.
    virtual float ViewSize() const = 0;
};

// Tells the items that are IVisibilitySpecified when they enter and leave the view of the space's
// first visibility camera. It looks 15 times a second.
class VisibilitySpecifiedJob final : public std::enable_shared_from_this<VisibilitySpecifiedJob>,
                                     public UpdateJob<SpacePhysicalItem>,
                                     public ICatchJob,
                                     public ISpaceJob {
public:
    bool IsSuitable(const IJobSubscriber& subscriber) const override;
    void CatchInSpace(Space& space) override;

    // In the order in which they came into view.
    const std::vector<std::shared_ptr<SpacePhysicalItem>>& Visible() const { return visible; }

private:
    void ToWork() override;
    void OnSubscribe(const std::shared_ptr<SpacePhysicalItem>& item) override;
    void OnUnsubscribe(const std::shared_ptr<SpacePhysicalItem>& item) override;
    void SetCamera(const std::shared_ptr<IVisibilitySpecifiedCamera>& value);
    void SetVisible(const std::shared_ptr<SpacePhysicalItem>& item, bool isVisible);

    std::weak_ptr<IVisibilitySpecifiedCamera> camera;
    std::vector<std::shared_ptr<SpacePhysicalItem>> visible;
    DelayedAccess access{1.f / 15};
};

} // namespace Kovalt::inline Jobs
