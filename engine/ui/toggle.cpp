/*
 * Both setters copy the state to the mark through ShowValue, but only SetOn, which a click also
 * goes through, tells the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void Toggle::Describe(FieldTable<Toggle>& table) {
    table.Property("on", &Toggle::IsOn, &Toggle::SetOnSilently);
    table.Field("interactable", &Toggle::interactable);
    table.Field("mark", &Toggle::mark);
    table.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetOn(bool value) {
    if (isOn == value)
        return;
    SetOnSilently(value);
    onValueChanged.Raise(value);
}

void Toggle::SetOnSilently(bool value) {
    isOn = value;
    ShowValue();
}

void Toggle::OnClick(const PointerEvent&) {
    if (interactable)
        SetOn(!isOn);
}

void Toggle::ShowValue() {
    // A toggle that is not active leaves the mark alone, and OnEnable catches up later.
    if (mark && IsActiveAndEnabled())
        mark->SetActive(isOn);
}

} // namespace Kovalt::inline Engine
