#pragma once

#include <fmt/core.h>

namespace Kovalt::inline Utilities {

// The base of a fmt::formatter that writes what the value's ToString gives.
struct ToStringFormatter {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }

    auto format(const auto& value, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "{}", value.ToString());
    }
};

} // namespace Kovalt::inline Utilities
