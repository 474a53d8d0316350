/*
 * Checks the grid types together: int2 arithmetic, its null value and text form, the bounds of
 * area, and the steps, angles and rotations of Side. The types lean on one another, so a side is
 * tested by adding it to int2::zero, and a side without a step turns into int2::Null. Wrapping and
 * null operands are tested beside the plain cases.
 */
#include "base/utilities/int2.h"
#include "base/utilities/sides.h"

#include <gmock/gmock.h>

#include <limits>

namespace Kovalt {
namespace {

constexpr int largestInt = std::numeric_limits<int>::max();

TEST(Int2, ArithmeticAndDistances) {
    EXPECT_EQ(2 * (int2(2, 3) - int2::one) + int2::left, int2(1, 4));
    EXPECT_EQ(int2(2, 3).Right(-1).Down(), int2(1, 2));
    EXPECT_EQ(int2(2, 3).Left(3).Up(2), int2(-1, 5));
    // The four-side distance adds both axes, |3 - 1| + |-2 - 1| = 5, while the eight-side distance
    // takes the longer one, 3.
    EXPECT_EQ(int2::one.FourSideDistanceTo({3, -2}), 5);
    EXPECT_EQ(int2::one.EightSideDistanceTo({3, -2}), 3);
    EXPECT_EQ(std::hash<int2>()({3, -1}), 657u);

    // Components wrap on overflow: 2147483647 + 1 becomes -2147483648, and 2147483647 * 2 = 2^32 -
    // 2 becomes -2.
    EXPECT_EQ(int2(largestInt, 0).Right(), int2(-largestInt - 1, 0));
    EXPECT_EQ(int2(largestInt, 0) * 2, int2(-2, 0));
    EXPECT_EQ(int2(largestInt, largestInt).GetHashCode(), 629);
}

TEST(Int2, TheNullCoordinateHasNoComponents) {
    // The flag alone decides: 5 and 7 count neither in the comparison nor in the hash. A default
    // int2 is not null.
    int2 null(5, 7, true);
    EXPECT_EQ(null, int2::Null);
    EXPECT_NE(null, int2());
    EXPECT_EQ(null.GetHashCode(), 0);
    // The step methods pass null through, whereas the component reads, operators and distance
    // below throw, even for a factor of 0.
    EXPECT_EQ(null.Up(2).Down().Left().Right(), int2::Null);

    EXPECT_THROW(null.Y(), NullReferenceError);
    EXPECT_THROW(null.SetX(1), NullReferenceError);
    EXPECT_THROW(null.ToVector2(), NullReferenceError);
    EXPECT_THROW(null * 0, NullReferenceError);
    EXPECT_THROW(int2::one + null, NullReferenceError);
    EXPECT_THROW(int2::one + Side::Null, NullReferenceError);
    EXPECT_THROW(int2::one.FourSideDistanceTo(null), NullReferenceError);
    EXPECT_TRUE(null.IsNull());
}

TEST(Int2, TextForm) {
    EXPECT_EQ(fmt::format("{} {}", int2(3, -1), int2::Null), "(3, -1) null");
    // Parse takes the first pair that fits, wherever it stands: in the last text it skips "(x)"
    // and ignores "(4, 5)".
    for (const auto* text : {"(3, -1)", "(3,-1)", "a(x)(3,\t -1)(4, 5)"})
        EXPECT_EQ(int2::Parse(text), int2(3, -1)) << text;
    EXPECT_EQ(int2::Parse("null"), int2::Null);
    EXPECT_THROW(int2::Parse("(2147483648, 0)"), OverflowError);
    EXPECT_THAT(
        [] { int2::Parse("(4;5)"); },
        testing::ThrowsMessage<FormatError>(testing::StrEq(
            "Can't to parse \"(4;5)\" to int2 format. It must have next format: (int,int)")));
}

TEST(Area, ContainsItsCellsOnly) {
    // The arguments are position and size, with the far edge left out: x runs from -1 to 4 and y
    // from 2 to 4. For the point at largestInt, the offset from -1 does not fit in an int.
    const area cells({-1, 2}, {6, 3});
    for (const int2 inside : {int2(-1, 2), int2(4, 4)})
        EXPECT_TRUE(cells.Contains(inside)) << inside.ToString();
    for (const int2 outside :
         {int2(-2, 2), int2(5, 2), int2(0, 1), int2(0, 5), int2(largestInt, 2)})
        EXPECT_FALSE(cells.Contains(outside)) << outside.ToString();
    EXPECT_THROW(cells.Contains(int2::Null), NullReferenceError);

    // A null size is enough to make the whole area null.
    const area sizeless(int2::zero, int2::Null);
    EXPECT_TRUE(sizeless.IsNull());
    EXPECT_THROW(sizeless.Contains(int2::left), NullReferenceError);
    EXPECT_EQ(area(int2::zero, int2::one, true), area::Null);
}

TEST(Sides, EverySideHasItsStepAngleAndParts) {
    using enum Side;
    struct Row {
        Side side;
        int2 step;
        Side horizontal;
        Side vertical;
    };
    const Row ring[] = {
        {Right, {1, 0}, Right, Null},    {TopRight, {1, 1}, Right, Top},
        {Top, {0, 1}, Null, Top},        {TopLeft, {-1, 1}, Left, Top},
        {Left, {-1, 0}, Left, Null},     {BottomLeft, {-1, -1}, Left, Bottom},
        {Bottom, {0, -1}, Null, Bottom}, {BottomRight, {1, -1}, Right, Bottom},
    };
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        const auto& [side, step, horizontal, vertical] = ring[index];
        EXPECT_EQ(Sides::all[index], side);
        // The ring runs counterclockwise in steps of 45 degrees, so even indices are straight
        // sides and odd ones slanted; index 5 is slanted[2], BottomLeft.
        EXPECT_EQ((index % 2 == 0 ? Sides::straight : Sides::slanted)[index / 2], side);
        EXPECT_EQ(int2::zero + side, step);
        EXPECT_EQ(int2::zero + Sides::Mirror(side), step * -1);
        EXPECT_EQ(Sides::ToVector2(side), step.ToVector2());
        EXPECT_EQ(Sides::ToAngle(side), index * 45);
        EXPECT_EQ(Sides::Horizontal(side), horizontal);
        EXPECT_EQ(Sides::Vertical(side), vertical);
    }
}

TEST(Sides, AMaskIsNoSide) {
    for (const Side side : {Side::Null, Side::Right | Side::Top}) {
        EXPECT_FALSE(Sides::IsStraight(side) || Sides::IsSlanted(side));
        EXPECT_EQ(Sides::ToInt2(side), int2::Null);
        EXPECT_EQ(Sides::ToVector2(side), Vector2(0, 0));
        EXPECT_EQ(Sides::Mirror(side), Side::Null);
        // A value that is not a single side rotates as if it were Right, index 0, so two steps
        // lead to Top.
        EXPECT_EQ(Sides::Rotate(side, 2), Side::Top);
    }
}

TEST(Sides, RotationWrapsForAnyNumberOfSteps) {
    EXPECT_EQ(Sides::Rotate(Side::Right, -1), Side::BottomRight);
    EXPECT_EQ(Sides::Rotate(Side::Top, 10), Side::Left);
    EXPECT_EQ(Sides::Rotate(Side::Left, -12), Side::Right);
    // Top has index 2 and largestInt leaves 7 modulo 8, so 9 wraps to 1, TopRight, although the
    // plain sum exceeds an int.
    EXPECT_EQ(Sides::Rotate(Side::Top, largestInt), Side::TopRight);
    EXPECT_EQ(Sides::GetSideFromDirectionIndex((1 << 30) + 10), Side::Top);
}

} // namespace
} // namespace Kovalt
