#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <type_traits>

// Scalar math whose results feed positions and board indices. The order of the operations in each
// formula is part of what a seed replays, so none may be rearranged.
namespace Kovalt::KMath {

// Integers and floats may be mixed in one call, which then works in floats.
template <class T>
concept Scalar = std::same_as<T, int> || std::same_as<T, float>;

inline constexpr float PI = 3.1415927f;

// The low 32 bits: how integer arithmetic wraps without overflowing.
constexpr int Wrap(std::int64_t value) {
    return static_cast<int>(value);
}

float Sqrt(float value);

constexpr float Abs(float value) {
    return value < 0 ? -value : value;
}

// The smallest int stays itself.
constexpr int Abs(int value) {
    return value < 0 ? Wrap(-std::int64_t{value}) : value;
}

// -1, 0 or 1. NaN gives 0.
constexpr int Sign(Scalar auto value) {
    return (value > 0) - (value < 0);
}

// Every clamp lets a NaN value through.
template <Scalar Value, Scalar Bound>
constexpr std::common_type_t<Value, Bound> ClampMin(Value value, Bound min) {
    return value < min ? min : value;
}

template <Scalar Value, Scalar Bound>
constexpr std::common_type_t<Value, Bound> ClampMax(Value value, Bound max) {
    return value > max ? max : value;
}

// The bounds may come in either order.
constexpr auto Clamp(Scalar auto value, Scalar auto min, Scalar auto max) {
    return min > max ? ClampMax(ClampMin(value, max), min) : ClampMax(ClampMin(value, min), max);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

// `time` is not clamped.
constexpr float Lerp(float a, float b, float time) {
    return a + (b - a) * time;
}

constexpr float LerpClamp(float a, float b, float time) {
    return Lerp(a, b, Clamp01(time));
}

constexpr float Multiply(float value, float multiplier) {
    return value * multiplier;
}

constexpr float MoveTowards(float current, float target, float maxStep) {
    const float distance = target - current;
    return Abs(distance) <= maxStep ? target : current + Sign(distance) * maxStep;
}

// Wraps into the span from 0 to `length`, which may be negative. Rounding can give `length` itself:
// for a tiny negative float, and for an int that a float cannot hold.
float Repeat(float value, float length);
int Repeat(int value, int length);

float Floor(float value);
float Ceil(float value);
// Halves go to the even neighbour.
float Round(float value);
float Round(float value, float multipleOf);

// A result beyond the range of int is the nearest int, and NaN gives 0.
int FloorToInt(float value);
int CeilToInt(float value);
int RoundToInt(float value);
int RoundToInt(float value, int multipleOf);

// The factor lies one step below the float nearest to pi / 180, and must stay there.
constexpr float DegToRad(float angle) {
    return angle * 0.01745329f;
}

constexpr float RadToDeg(float angle) {
    return angle * 57.29578f;
}

float SinRad(float angle);
float CosRad(float angle);
float TanRad(float angle);
float SinDeg(float angle);
float CosDeg(float angle);
float TanDeg(float angle);
// These angles count half turns.
float SinNatural(float angle);
float CosNatural(float angle);
float TanNatural(float angle);

// A total order, as sorting needs one: NaN lies below every number.
struct Less {
    template <class M>
    constexpr bool operator()(const M& a, const M& b) const {
        if constexpr (std::floating_point<M>)
            return a < b || (a != a && b == b);
        else
            return a < b;
    }
};

struct Greater {
    template <class M>
    constexpr bool operator()(const M& a, const M& b) const {
        return Less()(b, a);
    }
};

namespace Detail {

template <class Beats, class Values>
constexpr std::ranges::range_value_t<Values> EarliestBest(Values&& values) {
    std::ranges::range_value_t<Values> best{};
    bool isFirst = true;
    for (const auto& value : values) {
        if (isFirst || Beats()(value, best))
            best = value;
        isFirst = false;
    }
    return best;
}

} // namespace Detail

// Of two equal values Max and Min give the second; of more, the earliest. NaN is the least float,
// and an empty range gives the zero value.
template <class M>
constexpr M Max(M a, M b) {
    return Greater()(a, b) ? a : b;
}

template <class M>
constexpr M Max(M a, M b, M c, std::same_as<M> auto... more) {
    return Detail::EarliestBest<Greater>(std::initializer_list<M>{a, b, c, more...});
}

constexpr auto Max(std::ranges::input_range auto&& values) {
    return Detail::EarliestBest<Greater>(values);
}

template <class M>
constexpr M Min(M a, M b) {
    return Less()(a, b) ? a : b;
}

template <class M>
constexpr M Min(M a, M b, M c, std::same_as<M> auto... more) {
    return Detail::EarliestBest<Less>(std::initializer_list<M>{a, b, c, more...});
}

constexpr auto Min(std::ranges::input_range auto&& values) {
    return Detail::EarliestBest<Less>(values);
}

} // namespace Kovalt::KMath
