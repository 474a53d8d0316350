/*
 * Rounds, wraps values into a span and computes trigonometry. The float to int conversions pass
 * through SaturateToInt, and the degree and half-turn functions scale their angle for the radian
 * ones. Integer products are taken in 64 bits and cut back with Wrap.
 */
#include "base/utilities/k_math.h"

#include <cmath>
#include <limits>

namespace Kovalt::KMath {
namespace {

int SaturateToInt(float whole) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(whole))
        return 0;
    // The largest int has no exact float, so the test is against 2^31, the first value the cast
    // cannot take.
    if (whole >= 0x1p31f)
        return Limits::max();
    return whole <= -0x1p31f ? Limits::min() : static_cast<int>(whole);
}

} // namespace

float Sqrt(float value) {
    return std::sqrt(value);
}

float Repeat(float value, float length) {
    // Floor, unlike truncation, brings negatives into the span: -1 with length 3 counts -1 turns
    // and gives 2. A length of 0 gives NaN.
    return Clamp(value - Floor(value / length) * length, 0, length);
}

int Repeat(int value, int length) {
    if (length == 0)
        return 0;
    const std::int64_t turns = FloorToInt(static_cast<float>(value) / static_cast<float>(length));
    return Clamp(Wrap(value - length * turns), 0, length);
}

float Floor(float value) {
    return std::floor(value);
}

float Ceil(float value) {
    return std::ceil(value);
}

float Round(float value) {
    // Follows the current rounding mode, by default to even: 2.5 gives 2, where std::round would
    // give 3.
    return std::nearbyint(value);
}

float Round(float value, float multipleOf) {
    return Round(value / multipleOf) * multipleOf;
}

int FloorToInt(float value) {
    return SaturateToInt(Floor(value));
}

int CeilToInt(float value) {
    return SaturateToInt(Ceil(value));
}

int RoundToInt(float value) {
    return SaturateToInt(Round(value));
}

int RoundToInt(float value, int multipleOf) {
    const std::int64_t count = RoundToInt(value / static_cast<float>(multipleOf));
    // For 8 and a multiple of 5, 1.6 rounds to a count of 2 and gives 10.
    return Wrap(count * multipleOf);
}

// Through doubles: the last bit of sinf and its kin differs between libraries, and between a
// library and the optimiser's constant folding.
float SinRad(float angle) {
    return static_cast<float>(std::sin(double{angle}));
}

float CosRad(float angle) {
    return static_cast<float>(std::cos(double{angle}));
}

float TanRad(float angle) {
    return static_cast<float>(std::tan(double{angle}));
}

float SinDeg(float angle) {
    return SinRad(DegToRad(angle));
}

float CosDeg(float angle) {
    return CosRad(DegToRad(angle));
}

float TanDeg(float angle) {
    return TanRad(DegToRad(angle));
}

float SinNatural(float angle) {
    return SinRad(angle * PI);
}

float CosNatural(float angle) {
    return CosRad(angle * PI);
}

float TanNatural(float angle) {
    return TanRad(angle * PI);
}

} // namespace Kovalt::KMath
