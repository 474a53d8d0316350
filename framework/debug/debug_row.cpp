/*
 * Shows one panel entry as a row and carries edits back to the variable behind it. Refresh reads
 * the entry's message and leaves at most one control active, while the listeners set up in Awake
 * pass a user's change on to the variable. Show must have given the row an entry before Refresh
 * runs, and a Refresh must follow it to bring the value and the controls up to date.
 */
#include "framework/debug/debug_row.h"

#include "base/utilities/k_math.h"
#include "base/utilities/number_text.h"
#include "engine/scene/field_table.h"
#include "framework/debug/debug_messages.h"

namespace Kovalt::inline DebugTools {
namespace {

using namespace DebugPanel;

constexpr float pressedOpacity = .5f;

template <class Kind>
std::shared_ptr<Kind> MessageOf(const std::shared_ptr<Entry>& entry) {
    // The cast is made anew at each use, because a publication can replace the entry's message
    // with one of another kind. A missing entry, no message and another kind all give null.
    return entry ? std::dynamic_pointer_cast<Kind>(entry->message) : nullptr;
}

} // namespace

void DebugRow::Describe(FieldTable<DebugRow>& table) {
    table.Field("heading", &DebugRow::heading);
    table.Field("name", &DebugRow::name);
    table.Field("value", &DebugRow::value);
    table.Field("consoleLine", &DebugRow::consoleLine);
    table.Field("button", &DebugRow::button);
    table.Field("toggle", &DebugRow::toggle);
    table.Field("slider", &DebugRow::slider);
    table.Field("input", &DebugRow::input);
}

void DebugRow::Show(std::shared_ptr<Entry> shown, bool beginsGroup) {
    entry = std::move(shown);
    heading->Object().SetActive(beginsGroup);
    heading->SetText(entry->group);
    name->SetText(entry->name);
    for (const Handle<Label>& label : {heading, name, value, consoleLine})
        label->color = GroupToColor(entry->group);
}

void DebugRow::Refresh() {
    const auto message = entry->message;
    const auto variable = Variable();
    const Component* const control = variable                          ? &Present(*variable)
                                     : MessageOf<ActionMessage>(entry) ? button.Get()
                                                                       : nullptr;
    for (const Component* const each :
         std::initializer_list<const Component*>{&*button, &*toggle, &*slider, &*input})
        each->Object().SetActive(each == control);

    const bool isConsoleLine = MessageOf<ConsoleMessage>(entry) != nullptr;
    consoleLine->Object().SetActive(isConsoleLine);
    name->Object().SetActive(!isConsoleLine);
    // The value label stays beside a slider, but a toggle, an input or a button takes its place.
    value->Object().SetActive(!isConsoleLine && (!control || control == slider.Get()));
    (isConsoleLine ? consoleLine : value)->SetText(message ? message->Text() : std::string());
}

// The listeners look the variable up when they are called, so they follow the row to another
// entry.
void DebugRow::Awake() {
    // The controls are its children, and go when it does.
    toggle->onValueChanged.AddListener([this](bool on) { Assign(on); }).Detach();
    slider->onValueChanged.AddListener([this](float number) { AssignNumber(number); }).Detach();
    input->onEndEdit.AddListener([this](const std::string& text) { AssignText(text); }).Detach();
}

void DebugRow::OnPointerDown(const PointerEvent&) {
    button->color.a = pressedOpacity;
}

void DebugRow::OnPointerUp(const PointerEvent&) {
    button->color.a = 1;
}

void DebugRow::OnClick(const PointerEvent&) {
    // The local pointer keeps the message alive while its action runs, even if that action removes
    // the entry.
    if (const auto action = MessageOf<ActionMessage>(entry))
        action->Run();
}

std::shared_ptr<DebugVariable> DebugRow::Variable() const {
    const auto message = MessageOf<DebugVariableMessage>(entry);
    return message ? message->Variable() : nullptr;
}

const Component& DebugRow::Present(const DebugVariable& variable) {
    const DebugVariable::Value current = variable.Get();
    if (const bool* const on = std::get_if<bool>(&current)) {
        // Set silently, so that showing a value does not come back through the listener as an
        // edit.
        toggle->SetOnSilently(*on);
        return *toggle;
    }
    // A bool has returned above and a string goes to the input, so a value here that is no int is
    // read as a float.
    if (variable.range && !std::holds_alternative<std::string>(current)) {
        const int* const whole = std::get_if<int>(&current);
        slider->SetWholeNumbers(whole != nullptr);
        slider->SetRange(variable.range->min, variable.range->max);
        slider->SetValueSilently(whole ? static_cast<float>(*whole) : std::get<float>(current));
        return *slider;
    }
    // A focused input is left alone, or a refresh would overwrite what is being typed.
    if (const std::string text = variable.ToString(); !input->IsFocused() && input->Text() != text)
        input->SetText(text);
    return *input;
}

void DebugRow::Assign(DebugVariable::Value wanted) const {
    if (const auto variable = Variable())
        variable->Set(std::move(wanted));
}

void DebugRow::AssignNumber(float number) const {
    // The slider reports a float in either mode. With whole numbers, as Present sets for an int,
    // 3.0 goes out as the int 3, so the variable keeps its type.
    if (slider->HasWholeNumbers())
        Assign(KMath::RoundToInt(number));
    else
        Assign(number);
}

// A text that is no number raises, and so shows among the console's lines.
void DebugRow::AssignText(const std::string& text) const {
    const auto variable = Variable();
    if (!variable)
        return;
    // The type of the current value picks the parser: "12" becomes the int 12, the float 12 or
    // stays a text. When parsing raises, Set is not reached and the variable keeps its value.
    const DebugVariable::Value current = variable->Get();
    if (std::holds_alternative<int>(current))
        variable->Set(NumberText::ParseInt(text));
    else if (std::holds_alternative<float>(current))
        variable->Set(NumberText::ParseFloat(text));
    else
        variable->Set(text);
}

} // namespace Kovalt::inline DebugTools
