#pragma once

#include "base/utilities/to_string_formatter.h"
#include "engine/core/errors.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Kovalt::inline Utilities {

// The coordinate of a cell, y upward, or the null coordinate, which is no cell at all. Whatever
// needs the components of that one raises NullReferenceError. Arithmetic wraps.
class int2 {
public:
    static constexpr std::string_view nullText = "null";

    static const int2 zero;
    static const int2 one;
    static const int2 right;
    static const int2 up;
    static const int2 left;
    static const int2 down;
    static const int2 Null;

    // The origin, not the null coordinate.
    constexpr int2() = default;
    constexpr explicit int2(int x) : x(x) {}
    constexpr int2(int x, int y, bool isNull = false)
        : x(isNull ? 0 : x), y(isNull ? 0 : y), isNull(isNull) {}

    // Reads what ToString writes, wherever it stands in the text. Raises FormatError or
    // OverflowError.
    static int2 Parse(std::string_view raw);
    // (3, -1) or null.
    std::string ToString() const;

    constexpr bool IsNull() const { return isNull; }
    constexpr int X() const { return Present().x; }
    constexpr int Y() const { return Present().y; }
    constexpr void SetX(int value) { *this = {value, Y()}; }
    constexpr void SetY(int value) { *this = {X(), value}; }
    Vector2 ToVector2() const { return {X(), Y()}; }

    // The null coordinate stays null.
    constexpr int2 Up(int steps = 1) const { return isNull ? *this : *this + int2(0, steps); }
    constexpr int2 Down(int steps = 1) const { return isNull ? *this : *this - int2(0, steps); }
    constexpr int2 Right(int steps = 1) const { return isNull ? *this : *this + int2(steps, 0); }
    constexpr int2 Left(int steps = 1) const { return isNull ? *this : *this - int2(steps, 0); }

    // The number of moves to `other` across edges, and across edges and corners.
    int FourSideDistanceTo(int2 other) const;
    int EightSideDistanceTo(int2 other) const;

    friend constexpr int2 operator+(int2 a, int2 b) {
        return Wrapped(std::int64_t{a.X()} + b.X(), std::int64_t{a.Y()} + b.Y());
    }
    friend constexpr int2 operator-(int2 a, int2 b) {
        return Wrapped(std::int64_t{a.X()} - b.X(), std::int64_t{a.Y()} - b.Y());
    }
    friend constexpr int2 operator*(int2 a, int factor) {
        return Wrapped(std::int64_t{a.X()} * factor, std::int64_t{a.Y()} * factor);
    }
    friend constexpr int2 operator*(int factor, int2 a) { return a * factor; }
    constexpr int2& operator+=(int2 other) { return *this = *this + other; }
    constexpr int2& operator-=(int2 other) { return *this = *this - other; }

    bool operator==(const int2&) const = default;
    constexpr int GetHashCode() const {
        return isNull ? 0 : static_cast<int>(7 * std::int64_t{x} + y + 637);
    }

private:
    static constexpr int2 Wrapped(std::int64_t x, std::int64_t y) {
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    constexpr const int2& Present() const {
        if (isNull)
            throw NullReferenceError();
        return *this;
    }

    // Both are 0 in the null coordinate, so that there is only one.
    int x = 0;
    int y = 0;
    bool isNull = false;
};

inline constexpr int2 int2::zero{0, 0};
inline constexpr int2 int2::one{1, 1};
inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::Null{0, 0, true};

// A rectangle of cells, given by its lower left cell and its size. It is null when either is.
struct area {
    static constexpr std::string_view nullText = "null";
    static const area Null;

    int2 position;
    int2 size;

    constexpr area() = default;
    constexpr area(int2 position, int2 size, bool isNull = false)
        : position(isNull ? int2::Null : position), size(isNull ? int2::Null : size) {}

    constexpr bool IsNull() const { return position.IsNull() || size.IsNull(); }
    constexpr int Width() const { return size.X(); }
    constexpr int Height() const { return size.Y(); }
    // Raises NullReferenceError for a null area or point.
    bool Contains(int2 point) const;

    bool operator==(const area&) const = default;
};

inline constexpr area area::Null{int2::Null, int2::Null};

} // namespace Kovalt::inline Utilities

template <>
struct std::hash<Kovalt::int2> {
    std::size_t operator()(Kovalt::int2 value) const noexcept {
        return static_cast<std::uint32_t>(value.GetHashCode());
    }
};

template <>
struct fmt::formatter<Kovalt::int2> : Kovalt::ToStringFormatter {};
