/*
 * Edits a line of characters around a caret. New text enters through Type, which filters it and
 * cuts it to the room left; SetText and SetMaxLength clear the line and retype it that way. Other
 * keys only remove characters or move the caret.
 */
#include "engine/text/line_editor.h"

#include "engine/core/utf8.h"
#include "engine/text/styled_text.h"

#include <algorithm>

namespace Kovalt::inline Engine {

std::string LineEditor::Text() const {
    std::string text;
    for (const char32_t character : characters)
        Utf8::Append(text, character);
    return text;
}

void LineEditor::SetText(std::string_view text) {
    characters.clear();
    caret = 0;
    Type(text);
}

void LineEditor::SetMaxLength(int value) {
    maxLength = value;
    SetText(Text());
}

void LineEditor::SetCaret(std::size_t place) {
    caret = std::min(place, characters.size());
}

bool LineEditor::Apply(const Keystroke& keystroke) {
    const std::size_t lengthBefore = characters.size();
    if (const Key* const key = std::get_if<Key>(&keystroke))
        Press(*key);
    else
        Type(std::get<std::string>(keystroke));
    // A keystroke either inserts or removes and never replaces, so an equal length means an equal
    // text.
    return characters.size() != lengthBefore;
}

void LineEditor::Type(std::string_view text) {
    std::u32string typed = StyledText::FromPlain(text).characters;
    std::erase(typed, U'\n');
    // The length never exceeds the limit, so the subtraction cannot wrap: limit 5 with 3
    // characters takes 2 more.
    if (maxLength > 0)
        typed = typed.substr(0, maxLength - characters.size());
    characters.insert(caret, typed);
    caret += typed.size();
}

void LineEditor::Press(Key key) {
    switch (key) {
    case Key::Backspace:
        if (caret > 0)
            characters.erase(--caret, 1);
        break;
    case Key::Delete: characters.erase(caret, 1); break;
    case Key::Left: SetCaret(caret > 0 ? caret - 1 : 0); break;
    case Key::Right: SetCaret(caret + 1); break;
    case Key::Home: SetCaret(0); break;
    case Key::End: SetCaret(characters.size()); break;
    default: break;
    }
}

} // namespace Kovalt::inline Engine
