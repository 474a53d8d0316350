/*
 * Keeps weak entries for pickable things and answers taps by choosing among them. Click, Press and
 * Cast all go through Nearest, which differs between them only in the reach it is told to give
 * each item. Press remembers its item weakly until Release, so the two calls of OnPress come in
 * pairs as long as the item lives.
 */
#include "framework/controls/clickables.h"

#include "base/utilities/vector_extensions.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <utility>

namespace Kovalt::inline Controls {

void Clickables::Set(const std::shared_ptr<ICastable>& item) {
    // A freed item may have left its address to this one.
    Vacuum();
    // Null adds nothing.
    if (item && std::ranges::find(all, item.get(), &Item::address) == all.end())
        all.push_back({item.get(), item});
}

// Dead entries go first, so that one with the same address as `item` is not counted as its
// removal.
bool Clickables::Remove(const ICastable& item) {
    Vacuum();
    return std::erase_if(all, [&item](const Item& own) { return own.address == &item; }) > 0;
}

void Clickables::Vacuum() {
    std::erase_if(all, [](const Item& item) { return item.castable.expired(); });
}

// Without a coordinate object, or once it is gone, the world point is used as it is.
Vector2 Clickables::GetPoint(Vector2 worldPoint) const {
    return transform ? To2D(transform->InverseTransformPoint({worldPoint, 0})) : worldPoint;
}

// NearestClickable gives only objects that are IClickable, so the cast to a reference does not
// throw. It has to be dynamic, as ICastable is a virtual base.
void Clickables::Click(Vector2 worldPoint) const {
    if (const auto nearest = NearestClickable(worldPoint))
        dynamic_cast<IClickable&>(*nearest).OnClick(controlMode);
}

void Clickables::Press(Vector2 worldPoint) {
    Release();
    const auto nearest = NearestClickable(worldPoint);
    // Stored before OnPress, so that a Release called from inside it finds the item.
    pressed = nearest;
    if (nearest)
        dynamic_cast<IClickable&>(*nearest).OnPress(true);
}

void Clickables::Release() {
    // Emptied before the call, so a repeated Release does nothing. An item freed in the meantime
    // gets no call.
    if (const auto item = std::exchange(pressed, {}).lock())
        dynamic_cast<IClickable&>(*item).OnPress(false);
}

std::shared_ptr<ICastable> Clickables::NearestClickable(Vector2 worldPoint) const {
    return Nearest(worldPoint, [](ICastable& item) {
        const auto* const clickable = dynamic_cast<IClickable*>(&item);
        return clickable ? clickable->ClickableRadius() : outOfReach;
    });
}

// An item must have the point within its own reach before its distance counts: one that is 2 away
// with a reach of 1 loses to one that is 3 away with a reach of 5. A negative reach leaves the
// item out.
std::shared_ptr<ICastable>
Clickables::Nearest(Vector2 worldPoint, const std::function<float(ICastable&)>& reachOf) const {
    const Vector2 point = GetPoint(worldPoint);
    std::shared_ptr<ICastable> nearest;
    float nearestDistance = 0;
    // Goes by index, as the items' own methods are called on the way and may add to `all`, which
    // would invalidate iterators.
    for (std::size_t index = 0; index < all.size(); ++index) {
        const auto item = all[index].castable.lock();
        const float reach = item ? reachOf(*item) : outOfReach;
        // A freed item gets the reach outOfReach, so the first test also keeps a null `item` from
        // being used.
        if (reach < 0 || !item->IsAvaliableForClick(controlMode))
            continue;
        const Vector2 offset = item->ClickPosition() - point;
        const float distance = FastMagnitude(offset);
        if (EngineUtils::MagnitudeIsLessThan(offset, reach) &&
            (!nearest || distance < nearestDistance)) {
            nearest = item;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Needs a living object. Nearest asks IsAvaliableForClick first, which is false once the object is
// gone.
Vector2 TransformClickable::ClickPosition() const {
    return To2D(transform->Position());
}

bool TransformClickable::IsAvaliableForClick(int mode) const {
    return transform && (!isAvaliableForClick || isAvaliableForClick(mode));
}

void TransformClickable::OnClick(int mode) {
    if (onClick)
        onClick(mode);
}

} // namespace Kovalt::inline Controls
