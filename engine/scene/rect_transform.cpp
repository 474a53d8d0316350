/*
 * Keeps a rectangle and its object's position in step with the parent's rectangle. The anchors,
 * pivot, anchored position and size delta are the source; Apply derives the object's position and
 * `rect` from them, then does the same for the children, whose spans depend on this `rect`.
 * FollowObject goes the other way and derives the anchored position from where the object stands.
 * A change to a source field needs an Apply after it, which Set and SetOffsets see to.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {
namespace {

// Both anchors in a word or two: a corner ("top left"), the middle of an edge ("top"), "center",
// a whole edge ("top edge"), a band through the middle ("row", "column"), or "fill".
struct Anchors {
    Vector2 min;
    Vector2 max;

    static Anchors Read(const DataNode& node) {
        // Each entry gives min and then max, with y growing upwards: "top edge" runs from (0, 1)
        // to (1, 1).
        const std::initializer_list<std::pair<std::string_view, Anchors>> presets = {
            {"top left", {{0, 1}, {0, 1}}},     {"top", {{.5, 1}, {.5, 1}}},
            {"top right", {{1, 1}, {1, 1}}},    {"left", {{0, .5}, {0, .5}}},
            {"center", {{.5, .5}, {.5, .5}}},   {"right", {{1, .5}, {1, .5}}},
            {"bottom left", {{0, 0}, {0, 0}}},  {"bottom", {{.5, 0}, {.5, 0}}},
            {"bottom right", {{1, 0}, {1, 0}}}, {"top edge", {{0, 1}, {1, 1}}},
            {"bottom edge", {{0, 0}, {1, 0}}},  {"left edge", {{0, 0}, {0, 1}}},
            {"right edge", {{1, 0}, {1, 1}}},   {"row", {{0, .5}, {1, .5}}},
            {"column", {{.5, 0}, {.5, 1}}},     {"fill", {{0, 0}, {1, 1}}}};
        for (const auto& [name, anchors] : presets)
            if (name == node.Text())
                return anchors;
        node.Fail("'" + node.Text() + "' is not an anchor");
    }
};

} // namespace

void RectTransform::Describe(FieldTable<RectTransform>& table) {
    // Fields load in this order. A single anchor can thus refine the preset, and the offsets come
    // last because they are converted with the pivot and replace both position and size.
    table.Alias(
        "anchor", [](const RectTransform& self) { return Anchors{self.anchorMin, self.anchorMax}; },
        [](RectTransform& self, Anchors anchors) {
            self.SetAnchorMin(anchors.min);
            self.SetAnchorMax(anchors.max);
        });
    table.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    table.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    table.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
    table.Property("position", &RectTransform::AnchoredPosition,
                   &RectTransform::SetAnchoredPosition);
    table.Property("size", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    table.Alias("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin);
    table.Alias("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // Inverts OffsetMin and OffsetMax. With a pivot of .5, offsets of 10 and -10 give a size delta
    // of -20 and a position of 10 + -20 * .5 = 0. Both fields are set before the one Apply, so no
    // half-changed rectangle is seen.
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
    Apply();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const auto corner = [&](float x, float y) { return Object().TransformPoint({x, y, 0}); };
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

void RectTransform::OnAttached() {
    if (Object().rectangle)
        throw InvalidOperationError("An object can have only one RectTransform");
    Object().rectangle = this;
    // The object stays where it is: its position is taken over, not overwritten.
    FollowObject();
}

Rect RectTransform::AnchorSpan() const {
    const SceneObject* const parent = Object().Parent();
    // Without a parent rectangle, the span shrinks to a point whatever the anchors are.
    const Rect outer = parent && parent->rectangle ? parent->rectangle->rect : Rect();
    return Rect::FromCorners(outer.Min() + outer.Size() * anchorMin,
                             outer.Min() + outer.Size() * anchorMax);
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect span = AnchorSpan();
    return span.Min() + span.Size() * pivot;
}

void RectTransform::Set(Vector2& field, Vector2 value) {
    if (field == value)
        return;
    field = value;
    Apply();
}

void RectTransform::Apply() {
    SceneObject& own = Object();
    own.MoveTo({AnchorPoint() + anchoredPosition, own.localPosition.z});

    const Vector2 size = AnchorSpan().Size() + sizeDelta;
    // The pivot lies at the object's origin: a size of 80 by 40 with a pivot of .5 starts at (-40,
    // -20).
    const Rect placed{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // The new rectangle must be stored before the children apply theirs, as they read it. If it is
    // the same, they need no new layout: a mere move carries them along. A changed pivot does
    // count as a change, even at equal size.
    if (std::exchange(rect, placed) == placed)
        return;
    for (SceneObject* const child : own.Children())
        if (child->rectangle)
            child->rectangle->Apply();
    // Comes after the children, so these hooks find the rectangles below already laid out.
    own.Notify(&Component::OnRectResized);
    if (own.parent)
        own.parent->Notify(&Component::OnChildResized);
}

void RectTransform::FollowObject() {
    anchoredPosition = Vector2(Object().localPosition) - AnchorPoint();
}

} // namespace Kovalt::inline Engine
