/*
 * Turns, mirrors and measures sides by their place in `all`, where neighbouring entries lie 45
 * degrees apart. Steps on the grid come instead from splitting a side into a horizontal and a
 * vertical part. Both ways match single sides exactly, so a mask of several ends up where Null
 * does.
 */
#include "base/utilities/sides.h"

#include <algorithm>

namespace Kovalt::inline Utilities::Sides {
namespace {

constexpr int sideCount = all.size();

bool IsSingle(Side side) {
    return IsStraight(side) || IsSlanted(side);
}

} // namespace

bool IsStraight(Side side) {
    return std::ranges::find(straight, side) != straight.end();
}

bool IsSlanted(Side side) {
    return std::ranges::find(slanted, side) != slanted.end();
}

int GetDirectionIndex(Side side) {
    const auto place = std::ranges::find(all, side);
    return place == all.end() ? 0 : static_cast<int>(place - all.begin());
}

// A remainder takes the sign of the index, hence the added 8: -1 stays -1, becomes 7 and gives
// BottomRight.
Side GetSideFromDirectionIndex(int index) {
    // Not KMath::Repeat, which gives 8 for some large indices.
    return all[(index % sideCount + sideCount) % sideCount];
}

Side Rotate(Side side, int steps) {
    // Reducing the steps first keeps the sum between -7 and 14, so no step count can overflow it.
    return GetSideFromDirectionIndex(GetDirectionIndex(side) + steps % sideCount);
}

int ToAngle(Side side) {
    return GetDirectionIndex(side) * 45;
}

Side Mirror(Side side) {
    // Without the check Null would count as Right and come back as Left.
    return IsSingle(side) ? Rotate(side, sideCount / 2) : Side::Null;
}

Side Horizontal(Side side) {
    switch (side) {
    case Side::Right:
    case Side::TopRight:
    case Side::BottomRight: return Side::Right;
    case Side::Left:
    case Side::TopLeft:
    case Side::BottomLeft: return Side::Left;
    default: return Side::Null;
    }
}

Side Vertical(Side side) {
    switch (side) {
    case Side::Top:
    case Side::TopRight:
    case Side::TopLeft: return Side::Top;
    case Side::Bottom:
    case Side::BottomRight:
    case Side::BottomLeft: return Side::Bottom;
    default: return Side::Null;
    }
}

int X(Side side) {
    const Side part = Horizontal(side);
    return (part == Side::Right) - (part == Side::Left);
}

int Y(Side side) {
    const Side part = Vertical(side);
    return (part == Side::Top) - (part == Side::Bottom);
}

int2 ToInt2(Side side) {
    const int2 step(X(side), Y(side));
    // Every single side has a part on at least one axis, so a zero step means Null or a mask.
    return step == int2::zero ? int2::Null : step;
}

Vector2 ToVector2(Side side) {
    return {X(side), Y(side)};
}

} // namespace Kovalt::inline Utilities::Sides
