/*
 * Keeps the list of items in the camera's view and tells items when they enter or leave it.
 * CatchInSpace waits for a camera, SetCamera then judges all living items anew, and ToWork looks
 * again at a limited rate. Until there is a camera, no item is told anything.
 */
#include "framework/jobs/visibility_specified_job.h"

#include "framework/spaces/space.h"

#include <cmath>

namespace Kovalt::inline Jobs {
namespace {

bool IsInView(const IVisibilitySpecifiedCamera& camera, const SpacePhysicalItem& item) {
    // It leaves further out than it enters, so that one on the border does not flicker.
    const float margin = item.IsVisible() ? 1.2f : 1.1f;
    // With a view size of 10 and an item size of 1, a hidden item appears below 12.1 on both axes,
    // and a visible one disappears from 13.2 on.
    const float limit = margin * (camera.ViewSize() + item.GetVisibleSize());
    const Vector2 offset = item.Position() - camera.ViewPosition();
    return std::abs(offset.x) < limit && std::abs(offset.y) < limit;
}

} // namespace

bool VisibilitySpecifiedJob::IsSuitable(const IJobSubscriber& subscriber) const {
    return dynamic_cast<const IVisibilitySpecified*>(&subscriber) && Job::IsSuitable(subscriber);
}

void VisibilitySpecifiedJob::CatchInSpace(Space& space) {
    // The callback holds the job weakly, so waiting for a camera does not keep the job alive.
    std::ignore = space.GetContext()->Catch<IVisibilitySpecifiedCamera>(
        [job = weak_from_this()](const auto& caught) {
            if (const auto self = job.lock())
                self->SetCamera(caught);
        });
}

void VisibilitySpecifiedJob::SetCamera(const std::shared_ptr<IVisibilitySpecifiedCamera>& value) {
    camera = value;
    // This can run outside the job's work, where changes apply at once, so it walks a copy that
    // the items' reactions cannot alter.
    for (const auto& item : std::vector(Subscribers()))
        if (item->IsAlive())
            OnSubscribe(item);
}

void VisibilitySpecifiedJob::ToWork() {
    const auto view = camera.lock();
    if (!view || Subscribers().empty() || !access.GetAccess())
        return;
    for (const auto& item : Subscribers())
        if (item->IsAlive() && IsInView(*view, *item) != item->IsVisible())
            SetVisible(item, !item->IsVisible());
}

void VisibilitySpecifiedJob::OnSubscribe(const std::shared_ptr<SpacePhysicalItem>& item) {
    // A new item learns its state at once, even when that is invisible.
    if (const auto view = camera.lock())
        SetVisible(item, IsInView(*view, *item));
}

void VisibilitySpecifiedJob::OnUnsubscribe(const std::shared_ptr<SpacePhysicalItem>& item) {
    std::erase(visible, item);
}

void VisibilitySpecifiedJob::SetVisible(const std::shared_ptr<SpacePhysicalItem>& item,
                                        bool isVisible) {
    // Erasing first keeps an item that is reported visible again from being listed twice. The list
    // is already up to date when the item is told.
    std::erase(visible, item);
    if (isVisible) {
        visible.push_back(item);
        item->OnVisible();
    } else {
        item->OnInvisible();
    }
}

} // namespace Kovalt::inline Jobs
