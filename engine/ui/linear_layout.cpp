/*
 * Measures a line of children and shares its room out among them. Members collects those that take
 * part with what they ask for, and Total joins this into one request, padding and gaps included.
 * Measure hands that request to whoever lays out this object, and ArrangeChildren sets it against
 * the actual room. Along the line, Share weighs a child against the total; across it, a child is
 * sized without regard to the others.
 */
#include "engine/ui/linear_layout.h"

#include "engine/scene/enabled_components.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_element.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

bool TakesPart(const SceneObject& child) {
    const LayoutElement* const element = FindEnabled<LayoutElement>(child);
    // An element that is disabled cannot take its child out of the line, as FindEnabled passes it
    // over.
    return child.IsActiveSelf() && child.Rectangle() && !(element && element->IsIgnored());
}

// What falls to one member of a line that asks for `total` and has `room`.
float Share(const LayoutSize& own, const LayoutSize& total, float room) {
    // Both `total` and `room` include padding and gaps, which cancel out in the differences below.
    if (room >= total.preferred) {
        // With 100 left over and weights of 1 out of 2, a member gets 50 more than it prefers.
        // Without any weight the rest stays unused, and Lead places the line within it.
        const float weight = total.flexible > 0 ? own.flexible / total.flexible : 0;
        return own.preferred + (room - total.preferred) * weight;
    }
    if (room <= total.minimum)
        return own.minimum;
    // The preferred total is above the minimum here, so this does not divide by 0. A room of 250
    // between totals of 200 and 300 gives .5, and a member asking for 40 to 100 gets 70.
    const float fraction = (room - total.minimum) / (total.preferred - total.minimum);
    return own.minimum + (own.preferred - own.minimum) * fraction;
}

// `offset` counts from the parent's left or top edge.
void Place(RectTransform& child, LayoutAxis axis, float offset, float size) {
    // With both anchors in the upper left corner, the size delta is the size itself and positions
    // count from that corner.
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    Vector2 sizes = child.SizeDelta();
    sizes[axis] = size;
    child.SetSizeDelta(sizes);

    Vector2 position = child.AnchoredPosition();
    // Heights count upwards while offsets count down: an offset of 10, a size of 50 and a pivot of
    // .5 give 35 for x and -35 for y.
    position[axis] = (axis == WidthAxis ? offset : -offset - size) + size * child.Pivot()[axis];
    child.SetAnchoredPosition(position);
}

} // namespace

void LinearLayout::Describe(FieldTable<LinearLayout>& table) {
    table.Property("padding", &LinearLayout::Padding, &LinearLayout::SetPadding);
    table.Property("spacing", &LinearLayout::Spacing, &LinearLayout::SetSpacing);
    table.Property("align", &LinearLayout::Alignment, &LinearLayout::SetAlignment);
    table.Property("stretch", &LinearLayout::Stretches, &LinearLayout::SetStretches);
}

LayoutSize LinearLayout::Measure(LayoutAxis axis) const {
    return Total(Members(axis), axis);
}

void LinearLayout::ArrangeChildren(LayoutAxis axis) {
    const std::vector<Member> members = Members(axis);
    const float room = Object().Rectangle()->Size()[axis];
    if (axis != along) {
        const float inner = room - PaddingOn(axis);
        for (const auto& [rectangle, own] : members) {
            // The minimum wins even where it is more than the room. With 100 inside and a minimum
            // of 120, the spare room is -20, and a centred child sticks out by 10 on both sides.
            const bool fills = stretches || own.flexible > 0;
            const float size =
                std::max(own.minimum, fills ? inner : std::min(inner, own.preferred));
            Place(*rectangle, axis, Lead(axis, inner - size), size);
        }
        return;
    }

    const LayoutSize total = Total(members, axis);
    // Sharing the total with itself tells how much the line takes up. With a flexible member that
    // is the whole room when there is enough, so nothing is spare.
    float offset = Lead(axis, room - Share(total, total, room));
    for (const auto& [rectangle, own] : members) {
        const float size = Share(own, total, room);
        Place(*rectangle, axis, offset, size);
        offset += size + spacing;
    }
}

std::vector<LinearLayout::Member> LinearLayout::Members(LayoutAxis axis) const {
    std::vector<Member> members;
    for (const SceneObject* const child : Object().Children()) {
        if (!TakesPart(*child))
            continue;
        // The size of a stretched child comes from this layout, and must not feed back into it.
        const bool keepsSize = axis == along || !stretches;
        // Stands in for a child that asks for nothing. The delta may be negative while the anchors
        // lie apart, hence the floor of 0.
        const float own = keepsSize ? std::max(0.f, child->Rectangle()->SizeDelta()[axis]) : 0;
        members.push_back(
            {child->Rectangle(), Layout::Measure(*child, axis).value_or(LayoutSize{own, own, 0})});
    }
    return members;
}

LayoutSize LinearLayout::Total(const std::vector<Member>& members, LayoutAxis axis) const {
    const auto join = [&](float a, float b) { return axis == along ? a + b : std::max(a, b); };
    LayoutSize total;
    for (const auto& [rectangle, own] : members)
        total = {join(total.minimum, own.minimum), join(total.preferred, own.preferred),
                 join(total.flexible, own.flexible)};

    // An empty line has no gaps, and its unsigned count less 1 would wrap round.
    const std::size_t gaps = axis == along && !members.empty() ? members.size() - 1 : 0;
    // Three children of 50 with a spacing of 10 and a padding of 5 at both ends ask for 150 + 20 +
    // 10 = 180.
    const float fixed = PaddingOn(axis) + spacing * gaps;
    return {total.minimum + fixed, total.preferred + fixed, total.flexible};
}

// The distance from the left or top edge to children that leave `spare` room unused.
float LinearLayout::Lead(LayoutAxis axis, float spare) const {
    // Offsets run down from the top while an alignment of 1 means the top, so y is turned round:
    // at 1 the spare room is left below.
    return axis == WidthAxis ? padding.x + spare * alignment.x
                             : padding.w + spare * (1 - alignment.y);
}

} // namespace Kovalt::inline Engine
