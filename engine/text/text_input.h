#pragma once

#include "engine/scene/method_call.h"
#include "engine/text/label.h"
#include "engine/text/line_editor.h"
#include "engine/ui/pointer.h"

namespace Kovalt::inline Engine {

// A password shows as dots.
enum class InputType { Standard, Password };

// A field in which the player types one line. A click gives it the focus; Enter, Escape, a press
// elsewhere or being switched off ends the edit. The platform's text input is on just that long.
class TextInput final : public Component, public PressHandler {
public:
    static void Describe(FieldTable<TextInput>& table);

    // The one input that has the focus, if any.
    static Handle<TextInput> Focused();

    std::string Text() const { return editor.Text(); }
    // Raises no event. Control characters are left out, and so is what exceeds the length limit.
    void SetText(std::string_view text);
    // In characters. 0: no limit.
    int MaxLength() const { return editor.MaxLength(); }
    void SetMaxLength(int value);
    InputType Type() const { return type; }
    void SetType(InputType value);

    bool IsFocused() const { return Focused().Get() == this; }
    // Does nothing unless it is active and enabled.
    void Focus();
    void EndEdit();

    // Shows the text from its left edge, without tags: as much around the caret as there is room
    // for.
    Handle<Label> label;
    // Active while the text is empty.
    Handle<SceneObject> placeholder;
    // Put at the caret's place, where it blinks during an edit.
    Handle<SceneObject> caret;
    // Both give the text. Only the player's edits count as changes.
    UIEvent<const std::string&> onChanged;
    UIEvent<const std::string&> onEndEdit;

private:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;

    void Take(const Keystroke& keystroke);
    void NoteCaretMoved();
    void ShowText();
    void ShowCaret();

    LineEditor editor;
    InputType type = InputType::Standard;
    std::int64_t focusFrame = -1;
    std::int64_t lastPressFrame = -1;
    double blinkStart = 0;

    // The label's width when it was last filled. Empty when it has to be filled again.
    std::optional<float> shownWidth;
    // The first character that shows, and where each place for the caret lies in the whole line.
    std::size_t firstShown = 0;
    std::vector<float> offsets;
};

} // namespace Kovalt::inline Engine
