#pragma once

#include <type_traits>

namespace Kovalt::inline Engine {

// An enumeration whose members are bits. It opts in with a declaration beside it:
//     void EnableFlags(Side);
template <class E>
concept FlagEnum = std::is_enum_v<E> && requires(E value) { EnableFlags(value); };

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <FlagEnum E>
constexpr E operator&(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<Bits>(a) & static_cast<Bits>(b));
}

template <FlagEnum E>
constexpr E operator~(E value) {
    return static_cast<E>(~static_cast<std::underlying_type_t<E>>(value));
}

template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

} // namespace Kovalt::inline Engine
