/*
 * Wraps a text in markup tags or brackets, or cuts it to a length. The text goes in unescaped, so
 * markup that it already holds stays as it is.
 */
#include "base/utilities/rich_text_string.h"

#include "base/utilities/k_math.h"
#include "base/utilities/number_text.h"
#include "engine/core/utf8.h"

#include <fmt/core.h>

namespace Kovalt::inline Extensions::RichTextString {

std::string Colorize(std::string_view text, Color color) {
    return fmt::format("<color=#{}>{}</color>", color.ToHex(), text);
}

std::string Monospace(std::string_view text, float spacing) {
    return fmt::format("<mspace={}em>{}</mspace>", NumberText::FormatFloat(spacing), text);
}

std::string Scale(std::string_view text, float scale) {
    return fmt::format("<size={}%>{}</size>", KMath::RoundToInt(scale * 100), text);
}

std::string Brackets(std::string_view text, Bracket bracket) {
    switch (bracket) {
    case Bracket::Round: return fmt::format("({})", text);
    case Bracket::Box: return fmt::format("[{}]", text);
    // Doubled braces stand for literal ones in fmt, and the inner pair takes the text.
    case Bracket::Curly: return fmt::format("{{{}}}", text);
    case Bracket::Angle: return fmt::format("<{}>", text);
    }
    // Reached only by a value outside the enum, which adds no brackets.
    return std::string(text);
}

std::string Ellipsis(std::string_view text, int maxLength) {
    if (maxLength < 1)
        return std::string(text);

    int unitsLeft = maxLength;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        // A character above 0xFFFF takes two UTF-16 units. With a limit of 2, "a" and such a
        // character need 3, so the result is "a..."; the dots come on top of the limit.
        unitsLeft -= Utf8::Decode(text, offset) > 0xFFFF ? 2 : 1;
        if (unitsLeft < 0)
            return fmt::format("{}...", text.substr(0, start));
    }
    return std::string(text);
}

} // namespace Kovalt::inline Extensions::RichTextString
