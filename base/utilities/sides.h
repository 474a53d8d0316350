#pragma once

#include "base/utilities/int2.h"
#include "engine/core/flags.h"
#include "engine/math/vector.h"

#include <array>
#include <numbers>

namespace Kovalt::inline Utilities {

// A neighbour of a cell, or a mask of several. Level files hold these numbers.
enum class Side {
    Null = 0,
    Right = 1,
    Left = 2,
    Top = 4,
    Bottom = 8,
    TopRight = 16,
    TopLeft = 32,
    BottomRight = 64,
    BottomLeft = 128,
};
void EnableFlags(Side);

// The way a line runs, or both. Level files hold these numbers.
enum class OrientationLine { Horizontal = 2, Vertical = 4 };
void EnableFlags(OrientationLine);

// Except for IsNotNull, these take a mask of several sides for Side::Null.
namespace Sides {

// Counter-clockwise. The board visits neighbours in these orders, so a seed's game depends on them.
inline constexpr std::array all{Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
inline constexpr std::array straight{Side::Right, Side::Top, Side::Left, Side::Bottom};
inline constexpr std::array slanted{Side::TopRight, Side::TopLeft, Side::BottomLeft,
                                    Side::BottomRight};

inline constexpr float halfOfSqrtOf2 = std::numbers::sqrt2_v<float> / 2;

constexpr bool IsNotNull(Side side) {
    return side != Side::Null;
}
bool IsStraight(Side side);
bool IsSlanted(Side side);

// The place in `all`. Null counts as Right, here and so in Rotate and ToAngle.
int GetDirectionIndex(Side side);
// Any index is wrapped into `all`.
Side GetSideFromDirectionIndex(int index);
// Counter-clockwise, in steps of 45 degrees.
Side Rotate(Side side, int steps);
int ToAngle(Side side);

// Null stays Null.
Side Mirror(Side side);
Side Horizontal(Side side);
Side Vertical(Side side);

// The step to the neighbour; a slanted one is not of unit length. Null has no step, and its int2 is
// the null coordinate.
int X(Side side);
int Y(Side side);
int2 ToInt2(Side side);
Vector2 ToVector2(Side side);

} // namespace Sides

// The neighbouring cell. Raises NullReferenceError unless `side` is one of the eight.
inline int2 operator+(int2 cell, Side side) {
    return cell + Sides::ToInt2(side);
}

inline int2& operator+=(int2& cell, Side side) {
    return cell = cell + side;
}

} // namespace Kovalt::inline Utilities
