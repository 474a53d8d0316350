/*
 * Sets a rectangle's pivot, anchors, offsets, rotation and scale to a blend of two others. Place
 * does the work for a new time, on enabling and after an animation. It reads both ends afresh and
 * keeps nothing of them, so an end that moves shows only at the next call.
 */
#include "framework/labels/rect_transform_lerp.h"

#include "base/utilities/k_math.h"
#include "engine/math/scalar.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"

namespace Kovalt::inline UI {

void RectTransformLerp::Describe(FieldTable<RectTransformLerp>& table) {
    table.Field("start", &RectTransformLerp::rectStart);
    table.Field("end", &RectTransformLerp::rectEnd);
    table.Field("easing", &RectTransformLerp::easing);
    table.Property("time", &RectTransformLerp::Time, &RectTransformLerp::SetTime);
}

void RectTransformLerp::SetTime(float value) {
    // A value of 1.5 becomes 1, and a following 2 then counts as no change and places nothing.
    const float within = Confine(value, 0, 1);
    if (std::exchange(time, within) != within && IsActiveAndEnabled())
        Place();
}

void RectTransformLerp::Place() {
    const Handle<RectTransform> own = Rectangle();
    if (!own || !rectStart || !rectEnd)
        return;
    const SceneObject& start = rectStart->Object();
    const SceneObject& end = rectEnd->Object();
    if (start.Parent() != Object().Parent() || end.Parent() != Object().Parent())
        return;

    // Clamped again after easing, so that a curve which overshoots cannot carry the rectangle past
    // either end.
    const float t = KMath::Clamp01(EasingFunctions::Ease(time, easing));
    const auto blend = [t]<class Value>(const Value& from, const Value& to) {
        return FieldCodec<Value>::Blend(from, to, t);
    };
    own->SetPivot(blend(rectStart->Pivot(), rectEnd->Pivot()));
    own->SetAnchorMin(blend(rectStart->AnchorMin(), rectEnd->AnchorMin()));
    own->SetAnchorMax(blend(rectStart->AnchorMax(), rectEnd->AnchorMax()));
    own->SetOffsets(blend(rectStart->OffsetMin(), rectEnd->OffsetMin()),
                    blend(rectStart->OffsetMax(), rectEnd->OffsetMax()));
    Object().SetLocalRotation(blend(start.LocalRotation(), end.LocalRotation()));
    Object().SetLocalScale(blend(start.LocalScale(), end.LocalScale()));
}

} // namespace Kovalt::inline UI
