#pragma once

#include <algorithm>
#include <numbers>

namespace Kovalt::inline Engine {

inline constexpr float radiansPerTurn = 2 * std::numbers::pi_v<float>;

// Unlike std::clamp it always gives a number in the range: NaN counts as 0.
constexpr float Confine(float value, float min, float max) {
    return std::clamp(value == value ? value : 0, min, max);
}

} // namespace Kovalt::inline Engine
