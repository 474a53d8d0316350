/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. IsValid, ToUtf16 and Trim all read
 * through Decode, calling it until the offset reaches the end of the text; their loops end because
 * it moves at least one byte even over bad input.
 */
#include "engine/core/utf8.h"

#include <array>
#include <bit>

namespace Kovalt::inline Engine::Utf8 {

char32_t Decode(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    // The leading one bits give the length: 0xE2 has three, ASCII has none. A single one marks a
    // continuation byte, which cannot start a character.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
        return lead;
    if (length == 1 || length > 4 || offset + length - 1 > text.size())
        return replacement;

    char32_t character = lead & (0x7Fu >> length);
    for (const char next : text.substr(offset, length - 1)) {
        if ((next & 0xC0) != 0x80)
            return replacement;
        character = character << 6 | (next & 0x3F);
    }

    // Refuses a character written in more bytes than it needs: C0 80 would give 0, below the 0x80
    // at which two bytes begin.
    constexpr std::array<char32_t, 5> smallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < smallestOfLength[length] || character > 0x10FFFF || isSurrogate)
        return replacement;
    offset += length - 1;
    return character;
}

void Append(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    const int following = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    // For U+20AC, following is 2: the low byte of 0xFF80 >> 2 is 0xE0, and 0x20AC >> 12 adds 2,
    // giving 0xE2.
    text += static_cast<char>(0xFF80u >> following | character >> 6 * following);
    for (int index = following - 1; index >= 0; --index)
        text += static_cast<char>(0x80 | (character >> 6 * index & 0x3F));
}

bool IsValid(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        // A genuine U+FFFD takes three bytes, so only a replacement that moved one byte is an
        // error.
        if (Decode(text, offset) == replacement && offset == start + 1)
            return false;
    }
    return true;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t character = Decode(text, offset);
        if (character < 0x10000) {
            units += static_cast<char16_t>(character);
        } else {
            // U+1F600 becomes D83D DE00.
            units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view others = U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= 0x09 && character <= 0x0D) ||
           (character >= 0x2000 && character <= 0x200A) || others.find(character) != others.npos;
}

std::string_view Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (IsWhiteSpace(Decode(text, offset)))
            continue;
        // While end is 0, only white space has been seen; a text of nothing else thus gives an
        // empty view.
        if (end == 0)
            first = start;
        end = offset;
    }
    return text.substr(first, end - first);
}

} // namespace Kovalt::inline Engine::Utf8
