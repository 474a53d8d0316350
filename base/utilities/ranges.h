#pragma once

#include "base/utilities/to_string_formatter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kovalt::inline Utilities {

// A span of floats, both ends included. The constructor and Set order the bounds, but the fields
// may be assigned out of order: Clamp, Lerp and GetTime then take them as they stand.
struct FloatRange {
    static constexpr std::string_view format = "({0};{1})";

    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float a, float b) : min(a > b ? b : a), max(a > b ? a : b) {}

    // Reads what ToString writes, wherever it stands in the text; ',' and 'x' may part the bounds
    // too. Raises FormatError or OverflowError.
    static FloatRange Parse(std::string_view raw);
    // (0.5;2)
    std::string ToString() const;

    constexpr void Set(float a, float b) { *this = {a, b}; }
    constexpr FloatRange GetClone() const { return *this; }

    float Min() const;
    float Max() const;
    float Interval() const;
    bool IsInRange(float value) const;
    // Ranges that only touch overlap.
    bool Overlaps(FloatRange other) const;

    float Clamp(float value) const;
    // `t` is clamped.
    float Lerp(float t) const;
    // The inverse of Lerp, not clamped. It is 0 when the bounds are equal.
    float GetTime(float value) const;

    bool operator==(const FloatRange&) const = default;
};

// FloatRange's twin for integers, which can also be walked from Min to Max.
struct IntRange {
    // Counts in 64 bits, so that a walk can end after the largest int.
    struct Iterator {
        using value_type = int;
        using difference_type = std::ptrdiff_t;

        std::int64_t value = 0;

        int operator*() const { return static_cast<int>(value); }
        Iterator& operator++() { return *this = {value + 1}; }
        Iterator operator++(int) { return {value++}; }
        bool operator==(const Iterator&) const = default;
    };

    static constexpr std::string_view format = FloatRange::format;

    int min = 0;
    int max = 0;

    constexpr IntRange() = default;
    constexpr IntRange(int value) : min(value), max(value) {}
    constexpr IntRange(int a, int b) : min(a > b ? b : a), max(a > b ? a : b) {}

    static IntRange Parse(std::string_view raw);
    std::string ToString() const;

    constexpr void Set(int a, int b) { *this = {a, b}; }
    constexpr IntRange GetClone() const { return *this; }

    int Min() const;
    int Max() const;
    std::int64_t Interval() const { return std::int64_t{Max()} - Min(); }
    std::int64_t Count() const { return Interval() + 1; }
    bool IsInRange(int value) const;
    bool Overlaps(IntRange other) const;
    // `t` is clamped, and halves go to the even neighbour.
    int Lerp(float t) const;

    Iterator begin() const { return {Min()}; }
    Iterator end() const { return {std::int64_t{Max()} + 1}; }

    bool operator==(const IntRange&) const = default;
};

} // namespace Kovalt::inline Utilities

template <>
struct fmt::formatter<Kovalt::FloatRange> : Kovalt::ToStringFormatter {};

template <>
struct fmt::formatter<Kovalt::IntRange> : Kovalt::ToStringFormatter {};
