/*
 * Converts colours from and to hexadecimal text, going through four bytes in both directions.
 */
#include "engine/math/color.h"

#include <fmt/core.h>

#include <array>
#include <charconv>

namespace Kovalt::inline Engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    const std::size_t digits = text.size() < 6 ? 1 : 2;
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t index = 0; index * digits < text.size(); ++index) {
        const char* const first = text.data() + index * digits;
        // Comparing the end pointer also rejects a half-read pair such as "1G".
        if (std::from_chars(first, first + digits, channels[index], 16).ptr != first + digits)
            return std::nullopt;
        // Doubles the digit: 8 becomes 0x88, so #F80 reads as 255, 136, 0 with alpha 255.
        if (digits == 1)
            channels[index] *= 0x11;
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
}

std::string Color::ToHex() const {
    // The conversion clamps and rounds, so .5 is written as 80.
    const Color32 bytes = *this;
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

} // namespace Kovalt::inline Engine
