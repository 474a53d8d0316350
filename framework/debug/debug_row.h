#pragma once

#include "engine/text/text_input.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/debug/debug_panel.h"
#include "framework/debug/debug_variable.h"

namespace Kovalt::inline DebugTools {

// Shows one entry of the debug panel with those of its parts that suit the entry's message. It
// takes the presses of its button itself, so that no input lock of the game can keep them out.
class DebugRow final : public Component, public PressHandler {
public:
    static void Describe(FieldTable<DebugRow>& table);

    const std::shared_ptr<DebugPanel::Entry>& ShownEntry() const { return entry; }
    // The first row of a group carries its heading.
    void Show(std::shared_ptr<DebugPanel::Entry> shown, bool beginsGroup);
    void Refresh();

private:
    void Awake() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnClick(const PointerEvent&) override;

    // Null unless the entry shows one.
    std::shared_ptr<DebugVariable> Variable() const;
    // Gives the control that suits the variable.
    const Component& Present(const DebugVariable& variable);
    void Assign(DebugVariable::Value wanted) const;
    void AssignNumber(float number) const;
    void AssignText(const std::string& text) const;

    Handle<Label> heading;
    Handle<Label> name;
    Handle<Label> value;
    Handle<Label> consoleLine;
    Handle<Graphic> button;
    Handle<Toggle> toggle;
    Handle<Slider> slider;
    Handle<TextInput> input;

    std::shared_ptr<DebugPanel::Entry> entry;
};

} // namespace Kovalt::inline DebugTools
