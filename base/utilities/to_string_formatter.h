#pragma once

#include <fmt/core.h>

namespace Kovalt::inline Utilities {

// The base of a fmt::formatter that writes what the value's ToString gives.
struct ToStringFormatter {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }

    auto format(const auto& value, fmt::format_context& context) const {
        // fmt::format_to would not link without the heavy <fmt/format.h>.
        auto out = context.out();
        for (const char character : value.ToString())
            *out++ = character;
        return out;
    }
};

} // namespace Kovalt::inline Utilities
