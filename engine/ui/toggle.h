#pragma once

#include "engine/scene/method_call.h"
#include "engine/ui/pointer.h"

namespace Kovalt::inline Engine {

// A switch that a click turns on or off.
class Toggle final : public Component, public PressHandler {
public:
    static void Describe(FieldTable<Toggle>& table);

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes.
    void SetOn(bool value);
    void SetOnSilently(bool value);

    bool interactable = true;
    // Active exactly while the toggle is on. It may be empty.
    Handle<SceneObject> mark;
    UIEvent<bool> onValueChanged;

private:
    void OnEnable() override { ShowValue(); }
    void OnClick(const PointerEvent&) override;

    void ShowValue();

    bool isOn = false;
};

} // namespace Kovalt::inline Engine
