#pragma once

#include "engine/scene/method_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/pointer.h"

namespace Kovalt::inline Engine {

// A number that the player sets by dragging along a track, from left to right. The track is the
// parent of the knob, or without a knob the slider's own rectangle.
class Slider final : public Component, public PressHandler, public DragHandler {
public:
    static void Describe(FieldTable<Slider>& table);

    float Minimum() const { return minimum; }
    float Maximum() const { return maximum; }
    // These two fit the value to them silently. A maximum below the minimum is raised to it.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    bool HasWholeNumbers() const { return hasWholeNumbers; }

    float Value() const { return value; }
    // Raises onValueChanged when the value changes.
    void SetValue(float wanted);
    void SetValueSilently(float wanted);

    bool interactable = true;
    // The value moves the fill's right anchor and both of the knob's. Either may be empty.
    Handle<RectTransform> fill;
    Handle<RectTransform> knob;
    UIEvent<float> onValueChanged;

private:
    void OnEnable() override { ShowValue(); }
    DragStart OnGrab(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    float Fraction() const;
    float FractionAt(const PointerEvent& event) const;
    void ShowValue();

    float minimum = 0;
    float maximum = 1;
    bool hasWholeNumbers = false;
    float value = 0;
    // As a fraction of the track. A knob that is grabbed off its middle does not jump.
    float grabOffset = 0;
};

} // namespace Kovalt::inline Engine
