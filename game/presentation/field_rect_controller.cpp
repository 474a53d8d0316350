#include "game/presentation/field_rect_controller.h"

#include "base/utilities/k_math.h"
#include "framework/labels/rect_transform_lerp.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/presentation/ui_area_rect.h"

#include <algorithm>

namespace KMatchThree::inline Core {

void FieldRectController::OnAddToSpace(Space& space) {
    GameEntity::OnAddToSpace(space);
    Refresh();
}

void FieldRectController::SetMessageState(const void* message, bool state) {
    const auto found = std::ranges::find(messages, message);
    if (state == (found != messages.end()))
        return;
    if (state)
        messages.push_back(message);
    else
        messages.erase(found);
    Refresh();
}

void FieldRectController::Refresh() {
    if (IsAnimating())
        return;
    animation = RequireSpace()->coroutine.Run(Transition());
}

std::vector<Handle<RectTransformLerp>> FieldRectController::GetRects() const {
    std::vector<Handle<RectTransformLerp>> rects;
    for (const Handle<UIAreaRect>& area : Behaviour::GetAllByID<UIAreaRect>(fieldRect))
        if (const Handle<RectTransformLerp> rect = area->Object().GetComponent<RectTransformLerp>())
            rects.push_back(rect);
    return rects;
}

// The target is read again at every step, so a message that comes or goes meanwhile turns the
// move around without a second routine.
Routine FieldRectController::Transition() {
    co_yield Page::WaitAnimation();
    const std::vector<Handle<RectTransformLerp>> rects = GetRects();
    // Closed however the routine ends, so that pages are never left waiting.
    const auto pagesWait = Page::NewActiveAnimation();
    while (!rects.empty()) {
        const float target = messages.empty() ? 0.f : 1.f;
        currentRectTime = KMath::MoveTowards(currentRectTime, target, speed * Time().RealDelta());
        for (const Handle<RectTransformLerp>& rect : rects)
            if (rect)
                rect->SetTime(currentRectTime);
        if (currentRectTime == target)
            break;
        co_yield NextStep;
    }
    animation = {};
}

} // namespace KMatchThree::inline Core
