#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace Kovalt::inline Engine {

// Nothing unless the whole text is one number that fits the type. The locale has no say.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* const begin = text.data();
    const auto [end, error] = std::from_chars(begin, begin + text.size(), number);
    return error == std::errc() && end == begin + text.size() ? std::optional(number)
                                                              : std::nullopt;
}

} // namespace Kovalt::inline Engine
