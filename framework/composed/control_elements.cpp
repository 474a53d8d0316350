/*
 * Ties buttons, toggles, sliders, selectors and input fields to the callbacks that a page sets on
 * them. OnSetup connects the widgets when an element joins a page, and Rollout drops the callbacks
 * and puts back neutral contents for the next use. Callbacks go out through Notify, which takes a
 * copy, so one may clear its own page while it runs.
 */
#include "framework/composed/control_elements.h"

#include "base/utilities/k_math.h"
#include "base/utilities/scene_extensions.h"
#include "engine/scene/field_table.h"
#include "engine/text/text_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/button.h"

namespace Kovalt::ComposedPages {
namespace {

std::string_view SwitchClip(bool isOn) {
    return isOn ? "On" : "Off";
}

} // namespace

void ComposedButton::Describe(FieldTable<ComposedButton>& table) {
    table.Field("button", &ComposedButton::button);
    table.Field("label", &ComposedButton::label);
}

void ComposedButton::SetLabel(std::string text) {
    // The search runs only while no label is set. A button that has none drops the text.
    if (label || SetupChildComponent(this, label))
        label->SetText(std::move(text));
}

void ComposedButton::SetInteractable(bool interactable) {
    button->SetInteractable(interactable);
}

void ComposedButton::Rollout() {
    ComposedElement::Rollout();
    onClick = nullptr;
    SetLabel({});
    SetInteractable(true);
}

void ComposedButton::OnSetup() {
    // Two fingers can click two buttons in one frame, and the first may have closed the page.
    button->SetAction([this] {
        // Asking for a closing switches off the host's canvas group at once, so the second click
        // fails here although the page has not been cleared yet.
        if (CanvasGroup::IsInteractable(Object()))
            Notify(onClick);
    });
}

void ComposedToggle::Describe(FieldTable<ComposedToggle>& table) {
    table.Field("toggle", &ComposedToggle::toggle);
    table.Field("animator", &ComposedToggle::animator);
}

void ComposedToggle::SetValue(bool value, bool withAnimation) {
    // The silent setter keeps the listener from OnSetup out of it, so no callback and no PlayClip
    // follow, and the animator has to be moved here.
    toggle->SetOnSilently(value);
    if (animator && withAnimation)
        animator->Play(SwitchClip(value));
    else if (animator)
        animator->RewindEnd(SwitchClip(value));
}

bool ComposedToggle::GetValue() const {
    return toggle->IsOn();
}

void ComposedToggle::Rollout() {
    ComposedElementTitled::Rollout();
    onValueChanged = nullptr;
}

void ComposedToggle::OnSetup() {
    // Rollout leaves the toggle as the last page had it, so a reused switch is turned off here,
    // without a move.
    SetValue(false, false);
    SetSingleListner(toggle->onValueChanged, [this](bool value) {
        PlayClip(animator, SwitchClip(value));
        Notify(onValueChanged, value);
    });
}

void ComposedSlider::Describe(FieldTable<ComposedSlider>& table) {
    table.Field("slider", &ComposedSlider::slider);
}

void ComposedSlider::SetRange(FloatRange range, float current) {
    // An earlier IntRange may have left this on.
    slider->SetWholeNumbers(false);
    slider->SetRange(range.Min(), range.Max());
    slider->SetValueSilently(current);
}

// The float overload turns whole numbers off, so they are turned on after it; the other way round
// the setting would be lost. The numbers pass through float, which holds every integer exactly
// only up to 16777216.
void ComposedSlider::SetRange(IntRange range, int current) {
    SetRange(FloatRange(static_cast<float>(range.min), static_cast<float>(range.max)),
             static_cast<float>(current));
    slider->SetWholeNumbers(true);
}

int ComposedSlider::Int() const {
    // The slider's value is a float even here. A cast would cut 2.9999 down to 2, where rounding
    // gives 3.
    return KMath::RoundToInt(Float());
}

float ComposedSlider::Float() const {
    return slider->Value();
}

void ComposedSlider::Rollout() {
    ComposedElementTitled::Rollout();
    onValueChanged = nullptr;
    // The float overload also ends the whole numbers that an IntRange has set.
    SetRange(FloatRange(0, 1), 0);
}

void ComposedSlider::OnSetup() {
    SetSingleListner(slider->onValueChanged,
                     [this](float value) { Notify(onValueChanged, value); });
}

void ComposedValueSelector::Describe(FieldTable<ComposedValueSelector>& table) {
    table.Field("value", &ComposedValueSelector::valueLabel);
    table.Field("left", &ComposedValueSelector::leftButton);
    table.Field("right", &ComposedValueSelector::rightButton);
}

void ComposedValueSelector::SetValues(std::vector<std::string> texts) {
    values = std::move(texts);
    // The index is kept and its text looked up again, so SetValues and SetValue may be called in
    // either order.
    SetValue(currentID);
}

void ComposedValueSelector::SetValue(int id) {
    currentID = id;
    valueLabel->SetText(HasValue() ? values[currentID] : "");
}

void ComposedValueSelector::Left() {
    // With three texts, 1 leads to 0, and 0 wraps to 2, as does an index without a text, such as
    // 7. With no texts this gives -1, which Select ignores.
    Select(HasValue() && currentID > 0 ? currentID - 1 : Count() - 1);
}

void ComposedValueSelector::Right() {
    Select(HasValue() && currentID + 1 < Count() ? currentID + 1 : 0);
}

void ComposedValueSelector::Rollout() {
    ComposedElementTitled::Rollout();
    onSelect = nullptr;
    values.clear();
    // The texts are gone by now, so this also blanks the label.
    SetValue(0);
}

void ComposedValueSelector::OnSetup() {
    leftButton->SetAction([this] { Left(); });
    rightButton->SetAction([this] { Right(); });
}

void ComposedValueSelector::Select(int id) {
    if (values.empty())
        return;
    // The index changes before the callback runs, so CurrentID already gives the new one there.
    SetValue(id);
    Notify(onSelect, id);
}

void ComposedInputField::Describe(FieldTable<ComposedInputField>& table) {
    table.Field("field", &ComposedInputField::field);
}

void ComposedInputField::SetInputType(InputType type) {
    field->SetType(type);
}

void ComposedInputField::SetText(std::string_view text) {
    field->SetText(text);
}

std::string ComposedInputField::GetText() const {
    return field->Text();
}

void ComposedInputField::Rollout() {
    ComposedElementTitled::Rollout();
    onValueChanged = nullptr;
    SetText({});
    // SetInputType may have changed the type, so it is taken from the template again. A field that
    // came from no template is its own source and keeps its type.
    SetInputType(Authored(*this).field->Type());
}

void ComposedInputField::OnSetup() {
    SetSingleListner(field->onChanged,
                     [this](const std::string& text) { Notify(onValueChanged, text); });
}

} // namespace Kovalt::ComposedPages
