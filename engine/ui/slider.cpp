/*
 * Holds a value within a range and shows it through the anchors of an optional fill and knob.
 * Every change of value, range or rounding ends in SetValueSilently, which rounds, clamps and
 * redraws. A drag turns the pointer's place on the track into a fraction of the range and goes
 * through SetValue, which raises the event.
 */
#include "engine/ui/slider.h"

#include "engine/scene/field_table.h"

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {

void Slider::Describe(FieldTable<Slider>& table) {
    table.Property(
        "range", [](const Slider& self) { return Vector2(self.minimum, self.maximum); },
        [](Slider& self, Vector2 range) { self.SetRange(range.x, range.y); });
    table.Property("wholeNumbers", &Slider::HasWholeNumbers, &Slider::SetWholeNumbers);
    // The setter clamps to the range in force at that time, so the range stands above it.
    table.Property("value", &Slider::Value, &Slider::SetValueSilently);
    table.Field("interactable", &Slider::interactable);
    table.Field("fill", &Slider::fill);
    table.Field("knob", &Slider::knob);
    table.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetRange(float min, float max) {
    // Refuses NaN, infinite ends and a span too large for a float.
    if (!std::isfinite(max - min))
        return;
    minimum = min;
    // std::clamp needs the minimum not to exceed the maximum.
    maximum = std::max(min, max);
    SetValueSilently(value);
}

void Slider::SetWholeNumbers(bool whole) {
    hasWholeNumbers = whole;
    SetValueSilently(value);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueSilently(wanted);
    if (value != before)
        onValueChanged.Raise(value);
}

void Slider::SetValueSilently(float wanted) {
    if (std::isnan(wanted))
        return;
    value = std::clamp(hasWholeNumbers ? std::nearbyint(wanted) : wanted, minimum, maximum);
    ShowValue();
}

DragStart Slider::OnGrab(const PointerEvent& event) {
    if (!interactable)
        return DragStart::Never;
    const bool isOnKnob =
        knob && knob->LocalRect().Contains(event.ToLocal(knob->Object(), event.position));
    // Caught at .53 while the value stands at .5, the knob keeps a lead of .03, which OnDrag
    // subtracts. Elsewhere the lead is 0, and the value jumps to the pointer.
    grabOffset = isOnKnob ? FractionAt(event) - Fraction() : 0;
    return DragStart::AtOnce;
}

void Slider::OnDrag(const PointerEvent& event) {
    // Only taking hold of the knob must not change the value, not even by rounding.
    if (interactable && (grabOffset == 0 || event.delta != Vector2(0)))
        SetValue(std::lerp(minimum, maximum, FractionAt(event) - grabOffset));
}

float Slider::Fraction() const {
    return maximum > minimum ? (value - minimum) / (maximum - minimum) : 0;
}

float Slider::FractionAt(const PointerEvent& event) const {
    // The knob's anchors are fractions of its parent, so the pointer is measured against that same
    // rectangle.
    const SceneObject* const track = knob ? knob->Object().Parent() : &Object();
    const Rect area = track && track->Rectangle() ? track->Rectangle()->LocalRect() : Rect();
    // On a track without width the current fraction is returned, which also avoids dividing by
    // zero.
    return area.width > 0 ? (event.ToLocal(*track, event.position).x - area.x) / area.width
                          : Fraction();
}

void Slider::ShowValue() {
    if (!IsActiveAndEnabled())
        return;
    if (fill)
        fill->SetAnchorMax({Fraction(), fill->AnchorMax().y});
    if (knob) {
        // Equal x anchors tie the knob to one point of the track instead of stretching it; the y
        // anchors stay as they were.
        knob->SetAnchorMin({Fraction(), knob->AnchorMin().y});
        knob->SetAnchorMax({Fraction(), knob->AnchorMax().y});
    }
}

} // namespace Kovalt::inline Engine
