/*
 * Keeps sizes for both axes that replace what an object's content asks for. A changed value marks
 * the object dirty, and Layout::Measure then has Override write the set values over the measured
 * ones.
 */
#include "engine/ui/layout_element.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void LayoutElement::Describe(FieldTable<LayoutElement>& table) {
    // A pointer to a member and an axis together pick one float, so width and height can share a
    // vector.
    const auto add = [&](std::string name, Vector2 LayoutElement::* sizes, LayoutAxis axis) {
        table.Property(
            std::move(name), [=](const LayoutElement& self) { return (self.*sizes)[axis]; },
            [=](LayoutElement& self, float value) { self.Set((self.*sizes)[axis], value); });
    };
    add("minWidth", &LayoutElement::minimum, WidthAxis);
    add("minHeight", &LayoutElement::minimum, HeightAxis);
    add("width", &LayoutElement::preferred, WidthAxis);
    add("height", &LayoutElement::preferred, HeightAxis);
    add("flexWidth", &LayoutElement::flexible, WidthAxis);
    add("flexHeight", &LayoutElement::flexible, HeightAxis);
    table.Property("ignored", &LayoutElement::IsIgnored, &LayoutElement::SetIgnored);
}

void LayoutElement::SetIgnored(bool value) {
    if (std::exchange(isIgnored, value) != value)
        Layout::MarkDirty(Object());
}

void LayoutElement::Override(std::optional<LayoutSize>& size, LayoutAxis axis) const {
    const auto lay = [&](float LayoutSize::* field, float value) {
        // 0 counts as set. The first set value creates a missing size with its other fields at 0,
        // so a preferred 200 alone gives 0, 200, 0. With nothing set, a missing size stays
        // missing.
        if (value >= 0)
            (size ? *size : size.emplace()).*field = value;
    };
    lay(&LayoutSize::minimum, minimum[axis]);
    lay(&LayoutSize::preferred, preferred[axis]);
    lay(&LayoutSize::flexible, flexible[axis]);
}

void LayoutElement::Set(float& field, float value) {
    if (std::exchange(field, value) != value)
        Layout::MarkDirty(Object());
}

} // namespace Kovalt::inline Engine
