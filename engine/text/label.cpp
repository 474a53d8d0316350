/*
 * Links a text to the canvas layout: the layout asks for its preferred size and hears when that
 * may be out of date.
 */
#include "engine/text/label.h"

#include "engine/text/text_fields.h"

namespace Kovalt::inline Engine {

void Label::Describe(FieldTable<Label>& table) {
    DescribeText(table);
}

LayoutSize Label::Measure(LayoutAxis axis) const {
    return {.preferred = axis == WidthAxis ? PreferredWidth() : PreferredHeight(Area().width)};
}

void Label::Draw(DrawList& list, float opacity) {
    DrawText(list, Object().LocalToWorld(), opacity);
}

void Label::OnEnable() {
    Layout::MarkDirty(Object());
}

void Label::OnDisable() {
    Layout::MarkDirty(Object());
}

std::optional<Rect> Label::Box() const {
    return Object().Rectangle() ? std::optional(Area()) : std::nullopt;
}

void Label::OnPreferredSizeChanged() {
    // A change made while the label is off marks nothing; OnEnable makes up for that.
    if (IsActiveAndEnabled())
        Layout::MarkDirty(Object());
}

} // namespace Kovalt::inline Engine
