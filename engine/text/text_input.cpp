/*
 * Runs the edit of one line: a click gives the focus, Update feeds the frame's keystrokes to the
 * editor, and LateUpdate brings the label and the caret in step. Whatever changes the text, the
 * caret or the focus just empties shownWidth, which makes LateUpdate refill the label before it
 * places the caret. ShowText leaves offsets and firstShown behind, with which OnClick and
 * ShowCaret convert between positions and characters.
 */
#include "engine/text/text_input.h"

#include "engine/app/frame_time.h"
#include "engine/core/utf8.h"
#include "engine/platform/platform.h"
#include "engine/scene/field_table.h"

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {

static EnumNameList<InputType> EnumNames(InputType) {
    return {{"standard", InputType::Standard}, {"password", InputType::Password}};
}

namespace {

constexpr double blinkPeriod = 1;

struct KeyboardFocus {
    Handle<TextInput> holder;
};

bool HasNewPress(const Input& input) {
    return input.Mouse().left.down || std::ranges::any_of(input.Touches(), [](const Touch& touch) {
               return touch.phase == TouchPhase::Began;
           });
}

} // namespace

void TextInput::Describe(FieldTable<TextInput>& table) {
    table.Property("maxLength", &TextInput::MaxLength, &TextInput::SetMaxLength);
    table.Property("text", &TextInput::Text, &TextInput::SetText);
    table.Property("type", &TextInput::Type, &TextInput::SetType);
    table.Field("label", &TextInput::label);
    table.Field("placeholder", &TextInput::placeholder);
    table.Field("caret", &TextInput::caret);
    table.Field("onChanged", &TextInput::onChanged);
    table.Field("onEndEdit", &TextInput::onEndEdit);
}

Handle<TextInput> TextInput::Focused() {
    return Global<KeyboardFocus>().holder;
}

void TextInput::SetText(std::string_view text) {
    // A listener that hands the text back must not move the caret.
    if (text != Text())
        editor.SetText(text);
    shownWidth.reset();
}

void TextInput::SetMaxLength(int value) {
    editor.SetMaxLength(value);
    shownWidth.reset();
}

void TextInput::SetType(InputType value) {
    type = value;
    shownWidth.reset();
}

void TextInput::Focus() {
    if (IsFocused() || !IsActiveAndEnabled())
        return;
    if (const Handle<TextInput> other = Focused())
        other->EndEdit();
    // The listeners of the other one may have had plans of their own.
    if (Focused() || !IsActiveAndEnabled())
        return;
    Global<KeyboardFocus>().holder = this;
    Platform::Current().SetTextInput(true);
    focusFrame = FrameTime::FrameCount();
    NoteCaretMoved();
}

void TextInput::EndEdit() {
    if (!IsFocused())
        return;
    // Cleared before the event, so that a listener that calls EndEdit again does nothing and one
    // that calls Focus starts a new edit.
    Global<KeyboardFocus>().holder = nullptr;
    Platform::Current().SetTextInput(false);
    // Without the focus the line shows from its start again.
    shownWidth.reset();
    onEndEdit.Raise(Text());
}

void TextInput::OnEnable() {
    shownWidth.reset();
}

void TextInput::Update() {
    if (!IsFocused())
        return;
    // The focus is checked again for each keystroke, because Enter, or a listener of onChanged,
    // may end the edit halfway through the list.
    const Input& input = Input::Instance();
    // What was typed before the focus came was meant for someone else.
    if (focusFrame != FrameTime::FrameCount())
        for (const Keystroke& keystroke : input.Keystrokes())
            if (IsFocused())
                Take(keystroke);
    // A press on this field during its edit, or one in the frame in which it got the focus, must
    // not end the edit.
    const bool isOwnPress = std::max(lastPressFrame, focusFrame) == FrameTime::FrameCount();
    if (HasNewPress(input) && !isOwnPress)
        EndEdit();
}

void TextInput::LateUpdate() {
    if (!label)
        return;
    // An empty shownWidth differs from any width, so a reset forces a refill just as a resized
    // label does.
    if (shownWidth != label->Area().width)
        ShowText();
    if (caret)
        ShowCaret();
}

void TextInput::OnDisable() {
    EndEdit();
    if (caret)
        caret->SetActive(false);
}

void TextInput::OnPointerDown(const PointerEvent&) {
    lastPressFrame = FrameTime::FrameCount();
}

void TextInput::OnClick(const PointerEvent& event) {
    if (label && !offsets.empty()) {
        // The label starts with character firstShown, so its offset is added. With offsets 0, 10,
        // 20, 30 and firstShown 1, a click 12 from the left edge gives 22, and the caret goes to
        // place 2.
        const float x = event.ToLocal(label->Object(), event.position).x - label->Area().x +
                        offsets[firstShown];
        const auto nearest =
            std::ranges::min_element(offsets, {}, [x](float place) { return std::abs(place - x); });
        editor.SetCaret(nearest - offsets.begin());
        NoteCaretMoved();
    }
    Focus();
}

void TextInput::Take(const Keystroke& keystroke) {
    NoteCaretMoved();
    if (keystroke == Keystroke(Key::Enter) || keystroke == Keystroke(Key::Escape))
        EndEdit();
    else if (editor.Apply(keystroke))
        onChanged.Raise(Text());
}

void TextInput::NoteCaretMoved() {
    // Restarts the blink, so that the caret is visible right after it moves.
    blinkStart = FrameTime::UnscaledNow();
    shownWidth.reset();
}

void TextInput::ShowText() {
    std::u32string line = editor.Characters();
    if (type == InputType::Password)
        std::ranges::fill(line, U'•');

    label->SetRichText(false);
    // Only the size is kept from the label's format. Click and caret positions count on a single
    // line that starts at the left edge.
    label->SetFormat(
        {.size = label->Format().size, .alignment = TextAlignment::Left, .wrap = false});
    // Has one entry more than the line has characters, for the caret at its end.
    offsets = label->LayoutOf({line, std::vector<CharacterStyle>(line.size())}).CharacterOffsets();

    const float width = label->Area().width;
    const auto fits = [&](std::size_t from, std::size_t to) {
        return offsets[to] - offsets[from] <= width;
    };
    const std::size_t mustShow = IsFocused() ? editor.Caret() : 0;
    // Scrolls back to the caret, then forward until it fits, then back again while the whole rest
    // fits, so that deleting leaves no needless gap. With offsets 0, 10, 20, 30, 40, width 25 and
    // the caret at 4, firstShown goes from 0 to 2.
    firstShown = std::min(firstShown, mustShow);
    while (firstShown < mustShow && !fits(firstShown, mustShow))
        ++firstShown;
    while (firstShown > 0 && fits(firstShown - 1, line.size()))
        --firstShown;

    std::string shown;
    for (std::size_t index = firstShown; index < line.size() && fits(firstShown, index + 1);
         ++index)
        Utf8::Append(shown, line[index]);
    label->SetText(std::move(shown));
    shownWidth = width;
    if (placeholder)
        placeholder->SetActive(line.empty());
}

void TextInput::ShowCaret() {
    if (IsFocused()) {
        const Rect area = label->Area();
        const float x = area.x + offsets.at(editor.Caret()) - offsets[firstShown];
        caret->SetPosition(label->Object().TransformPoint({x, area.Center().y, 0}));
    }
    const double phase = std::fmod(FrameTime::UnscaledNow() - blinkStart, blinkPeriod);
    caret->SetActive(IsFocused() && phase < blinkPeriod / 2);
}

} // namespace Kovalt::inline Engine
