/*
 * Sizes rectangles by their content or by their parent, and reports the height of a first child to
 * layouts. SizeFitter works through the layout rebuild: a change marks its object dirty, and
 * ArrangeSelf sets the size later, one axis at a time. AspectFitter needs no rebuild and sets its
 * rectangle directly in Apply.
 */
#include "engine/ui/fitters.h"

#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {

void SizeFitter::Describe(FieldTable<SizeFitter>& table) {
    for (const LayoutAxis axis : {WidthAxis, HeightAxis})
        table.Property(
            axis == WidthAxis ? "width" : "height",
            [=](const SizeFitter& self) { return self.Fits(axis); },
            [=](SizeFitter& self, bool value) { self.SetFits(axis, value); });
}

void SizeFitter::SetFits(LayoutAxis axis, bool value) {
    if (std::exchange(fits[axis], value) != value)
        Layout::MarkDirty(Object());
}

void SizeFitter::ArrangeSelf(LayoutAxis axis) {
    // Empty when this axis is not fitted or when nothing on the object asks for a size; the
    // rectangle then stays as it is.
    const std::optional<LayoutSize> wanted =
        fits[axis] ? Layout::Measure(Object(), axis) : std::nullopt;
    if (!wanted)
        return;
    RectTransform& rectangle = *Object().Rectangle();
    Vector2 delta = rectangle.SizeDelta();
    // The size delta is what the size has beyond the span of the anchors: a preferred 500 over a
    // span of 300 gives 200, and a preferred 200 gives -100.
    delta[axis] = wanted->preferred - rectangle.AnchorSpan().Size()[axis];
    rectangle.SetSizeDelta(delta);
}

LayoutSize ScrollFitter::Measure(LayoutAxis axis) const {
    const RectTransform* const content =
        Object().ChildCount() > 0 ? Object().Child(0).Rectangle() : nullptr;
    // The minimum stays 0, which lets a layout shrink the object below the height of its content.
    return {.preferred = content && axis == HeightAxis ? content->Size().y : 0};
}

static EnumNameList<AspectFit> EnumNames(AspectFit) {
    return {{"cover", AspectFit::Cover}, {"contain", AspectFit::Contain}};
}

void AspectFitter::Describe(FieldTable<AspectFitter>& table) {
    table.Property("ratio", &AspectFitter::Ratio, &AspectFitter::SetRatio);
    table.Property("fit", &AspectFitter::Fit, &AspectFitter::SetFit);
}

void AspectFitter::SetRatio(float value) {
    ratio = value;
    Apply();
}

void AspectFitter::SetFit(AspectFit value) {
    fit = value;
    Apply();
}

void AspectFitter::Apply() {
    RectTransform* const rectangle = Object().Rectangle();
    // The ratio is a divisor below, so 0, infinity and NaN must not pass. The changes made below
    // can call Apply again through OnRectResized, which isApplying stops.
    if (!IsActiveAndEnabled() || !rectangle || isApplying || !std::isnormal(ratio) || ratio < 0)
        return;
    isApplying = true;
    // Anchored to all of the parent, it hears of every change of the parent's size.
    rectangle->SetAnchorMin({0, 0});
    rectangle->SetAnchorMax({1, 1});
    const Vector2 room = rectangle->AnchorSpan().Size();
    // In a room of 400 by 300 with a ratio of 2, the heights to choose from are 300 and 200: Cover
    // gives 600 by 300, Contain 400 by 200.
    const float height = fit == AspectFit::Cover ? std::max(room.y, room.x / ratio)
                                                 : std::min(room.y, room.x / ratio);
    rectangle->SetSize({height * ratio, height});
    isApplying = false;
}

} // namespace Kovalt::inline Engine
