#pragma once

#include <fmt/core.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kovalt::inline Utilities {

// A value as a person reads it: its ToString() when it has one, else what fmt writes. A pointer or
// an optional stands for what it refers to, and for the empty text when that is nothing.
template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_null_pointer_v<T>)
        return {};
    else if constexpr (std::is_pointer_v<T> && std::convertible_to<T, std::string_view>)
        return value ? value : "";
    else if constexpr (std::convertible_to<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else if constexpr (requires { *value; })
        return value ? TextForm(*value) : std::string();
    else
        return fmt::format("{}", value);
}

} // namespace Kovalt::inline Utilities
