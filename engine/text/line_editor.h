#pragma once

#include "engine/input/input.h"

#include <string>
#include <string_view>

namespace Kovalt::inline Engine {

// One line of text with a caret in it. Places and lengths count characters, not bytes. The line
// never holds a control character or more than its limit.
class LineEditor {
public:
    const std::u32string& Characters() const { return characters; }
    std::string Text() const;
    // Leaves the caret at the end.
    void SetText(std::string_view text);
    // 0 or less: no limit.
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int value);
    std::size_t Caret() const { return caret; }
    void SetCaret(std::size_t place);

    // Types, deletes or moves the caret. True when the text has changed.
    bool Apply(const Keystroke& keystroke);

private:
    void Type(std::string_view text);
    void Press(Key key);

    std::u32string characters;
    std::size_t caret = 0;
    int maxLength = 0;
};

} // namespace Kovalt::inline Engine
