#pragma once

#include "engine/core/flags.h"
#include "engine/time/date_time.h"

#include <functional>

namespace Kovalt::inline Extensions::inline ExtensionsOther {

// Whether the two have a bit in common.
template <FlagEnum E>
constexpr bool OverlapFlag(E original, E mask) {
    return (original & mask) != E{};
}

template <FlagEnum E>
[[nodiscard]] constexpr E With(E original, E mask) {
    return original | mask;
}

template <FlagEnum E>
[[nodiscard]] constexpr E Without(E original, E mask) {
    return original & ~mask;
}

// Both ends are included.
constexpr bool InRange(int value, int min, int max) {
    return min <= value && value <= max;
}

constexpr bool IsEven(int value) {
    return value % 2 == 0;
}

// The time since a moment of the local clock; negative for one that is still to come.
TimeSpan TimeSpanFromNow(DateTime time);

// Whatever the action throws goes to the Log instead of to the caller.
void InvokeSafe(const std::function<void()>& action);

} // namespace Kovalt::inline Extensions::inline ExtensionsOther

namespace Kovalt::inline Utilities::Utils {

// Marks a call as a debugging aid. It runs in every build.
inline void DebugRun(const std::function<void()>& action) {
    action();
}

} // namespace Kovalt::inline Utilities::Utils
