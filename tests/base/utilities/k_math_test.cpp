/*
 * Fixes the numeric behaviour of the math helpers, easing curves, vector functions and color
 * conversion, including ties, NaN, overflow and degenerate input. Most tests compare single calls
 * with values worked out by hand. The trigonometry and easing sweeps instead feed every result
 * into a Fingerprint and compare one number, so a difference in a single bit is meant to show.
 */
#include "base/utilities/easing.h"
#include "base/utilities/engine_math.h"
#include "base/utilities/hsb_color.h"
#include "base/utilities/k_math.h"
#include "base/utilities/vector_extensions.h"
#include "tests/support/fingerprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Kovalt {
namespace {

constexpr int smallestInt = std::numeric_limits<int>::min();
constexpr int largestInt = std::numeric_limits<int>::max();

TEST(KMath, ClampsTakeBoundsInEitherOrderAndLetNaNThrough) {
    EXPECT_EQ(KMath::Clamp(5, 10, 0), 5);
    EXPECT_EQ(KMath::Clamp(15, 10, 0), 10);
    EXPECT_EQ(KMath::Clamp(-1, .5f, 2), .5f);
    // A float cannot hold 2147483646, so this passes only if int arguments stay ints.
    EXPECT_EQ(KMath::Clamp(largestInt - 1, 0, largestInt), largestInt - 1);
    EXPECT_TRUE(std::isnan(KMath::Clamp01(NAN)));
    EXPECT_EQ(KMath::LerpClamp(10, 20, 2), 20);
    EXPECT_EQ(KMath::Lerp(10, 20, 2), 30);
}

TEST(KMath, RepeatWrapsTowardsTheLength) {
    // The result lies between 0 and the length and takes the sign of the length: -1 in 8 gives 7,
    // and 1 in -8 gives -7. A length of 0 gives 0.
    const int cases[][3] = {{-1, 8, 7}, {9, 8, 1}, {8, 8, 0}, {5, 0, 0}, {1, -8, -7}};
    for (const auto& [value, length, wrapped] : cases)
        EXPECT_EQ(KMath::Repeat(value, length), wrapped) << value << " in " << length;
    EXPECT_EQ(KMath::Repeat(-.25f, 1.f), .75f);
    EXPECT_EQ(KMath::Repeat(7.5f, 2.5f), 0);
    // The exact result, 1 - 1e-9, rounds to 1 as a float, so callers can receive the length
    // itself.
    EXPECT_EQ(KMath::Repeat(-1e-9f, 1.f), 1);
}

TEST(KMath, HalvesRoundToEven) {
    // Adding a half and flooring would fail on the last two: .49999997 would become 1, and 8388609
    // would become 8388610, because floats of that size are whole numbers only.
    const std::pair<float, int> cases[] = {{.5f, 0},          {1.5f, 2},   {2.5f, 2},
                                           {-2.5f, -2},       {-3.5f, -4}, {.49999997f, 0},
                                           {8388609, 8388609}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(KMath::RoundToInt(value), rounded) << value;
    // The second argument is a step: 7.4 / 5 = 1.48 rounds to 1, giving 5, and 12.5 / 5 = 2.5
    // rounds to the even 2, giving 10.
    EXPECT_EQ(KMath::Round(7.4f, 5), 5);
    EXPECT_EQ(KMath::RoundToInt(12.5f, 5), 10);
    EXPECT_EQ(KMath::FloorToInt(-.5f), -1);
    EXPECT_EQ(KMath::CeilToInt(.25f), 1);
}

TEST(KMath, ResultsBeyondIntAreDefined) {
    EXPECT_EQ(KMath::FloorToInt(0x1p31f), largestInt);
    EXPECT_EQ(KMath::CeilToInt(-INFINITY), smallestInt);
    EXPECT_EQ(KMath::RoundToInt(NAN), 0);
    EXPECT_EQ(KMath::RoundToInt(1, 0), 0);
    // Only the conversion to int saturates. Here 2^31 / 2 = 2^30 still fits, and multiplying it
    // back by 2 wraps to smallestInt.
    EXPECT_EQ(KMath::RoundToInt(0x1p31f, 2), smallestInt);
    EXPECT_EQ(KMath::Abs(smallestInt), smallestInt);
    EXPECT_EQ(KMath::Repeat(smallestInt, -1), -1);
}

TEST(KMath, MaxAndMinBreakTiesAndOrderNaNLowest) {
    // The two zeros are equal, yet can be told apart.
    EXPECT_TRUE(std::signbit(KMath::Max(0.f, -0.f)));
    EXPECT_TRUE(std::signbit(KMath::Min(0.f, -0.f)));
    // With two arguments the second wins a tie, but with more the first of the equals is kept, so
    // here the positive zero comes back.
    EXPECT_FALSE(std::signbit(KMath::Max(-1.f, 0.f, -0.f)));
    EXPECT_FALSE(std::signbit(KMath::Min(1.f, 0.f, 2.f, -0.f)));

    // NaN ranks below every number, so Max passes over it and Min returns it.
    EXPECT_EQ(KMath::Max(-1.f, NAN), -1);
    EXPECT_EQ(KMath::Max(NAN, -2.f, -1.f), -1);
    EXPECT_TRUE(std::isnan(KMath::Min(NAN, -1.f)));
    EXPECT_EQ(KMath::Max(std::vector{-3, -1, -2}), -1);
    EXPECT_EQ(KMath::Min(std::vector<int>()), 0);
}

// The expected values here and for the curves come from a separate model in exact arithmetic.
TEST(KMath, TrigonometryGivesTheSameBitsInEveryBuild) {
    using namespace KMath;
    Fingerprint results;
    // The inputs run from -504 to 504, beyond a full turn in degrees and about 80 turns in
    // radians, so the reduction of large angles is covered too.
    for (int step = -720; step <= 720; ++step) {
        for (const auto function :
             {SinDeg, CosDeg, TanDeg, SinRad, CosRad, TanRad, SinNatural, CosNatural, TanNatural})
            results.Add(function(step * .7f));
    }
    EXPECT_EQ(results.Value(), 0xBE4E8803B7F50B53);
}

TEST(Easing, CurvesGiveTheSameBitsInEveryBuild) {
    Fingerprint results;
    for (int number = 0; number <= 15; ++number) {
        // The sweep goes half a unit past both ends, which fixes the curves outside 0 to 1 as
        // well.
        for (int percent = -50; percent <= 150; ++percent)
            results.Add(Ease(percent / 100.f, static_cast<EasingFunctions::Easing>(number)));
    }
    EXPECT_EQ(results.Value(), 0xAF589F2233999A77);
}

TEST(Easing, KnownPoints) {
    using namespace EasingFunctions;
    // A number without a curve returns its input unchanged.
    EXPECT_EQ(Evaluate(static_cast<Easing>(99), .3f), .3f);
    EXPECT_EQ(InOutQuad(.75f), .875f);
    EXPECT_EQ(InOutCubic(.75f), .9375f);
    EXPECT_EQ(OutElastic(.5f), .96875f);
    EXPECT_NEAR(InElastic(.75f), -.1768f, 1e-4);
    EXPECT_NEAR(InOutElastic(.25f), -.0147f, 1e-4);
}

TEST(EngineMath, MovesStopAtTheTarget) {
    EXPECT_EQ(KMath::MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(KMath::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(EngineMath::MoveTowards({1, 1}, {1, 9}, 2), Vector2(1, 3));

    // The reserve is passed by reference and pays for the distance covered. The first move costs 5
    // of 7; the second has 2 left for a distance of 5 and gets 2/5 of the way, to (1.2, 1.6).
    float reserve = 7;
    EXPECT_EQ(EngineMath::MoveByPath({-3, -4}, {0, 0}, reserve), Vector2(0, 0));
    EXPECT_EQ(reserve, 2);
    EXPECT_EQ(EngineMath::MoveByPath({0, 0}, {3, 4}, reserve), Vector2(1.2f, 1.6f));
    EXPECT_EQ(reserve, 0);
}

TEST(VectorExtensions, ProjectAndResize) {
    EXPECT_EQ(To2D({1, 2, 3}, Asix3D::XZ, true), Vector2(3, 1));
    EXPECT_EQ(To2D({1, 2, 3}, Asix3D::YZ), Vector2(2, 3));
    EXPECT_TRUE(IsEmpty(To2D({1, 2, 3}, static_cast<Asix3D>(7))));
    EXPECT_EQ(WithMagnitude({3, 4}, 10), Vector2(6, 8));
    EXPECT_EQ(FastNormalized({0, 0}), Vector2(0, 0));
    // Its square is too small for a float.
    EXPECT_EQ(FastNormalized({1e-30f, 0}), Vector2(0, 0));
    // The amounts are totals shared by both edges: 2 more in width moves x by -1, and 4 more in
    // height moves y by -2, so the center stays.
    EXPECT_EQ(GrowSize({0, 0, 2, 2}, 2, 4), (Rect{-1, -2, 4, 6}));
}

TEST(VectorExtensions, AnglesRunCounterClockwise) {
    for (const float degrees : {0, 30, 135, 180, 270, 350})
        EXPECT_NEAR(Angle(Rotate({2, 0}, degrees)), degrees, 1e-3);
    EXPECT_NEAR(Angle(Rotate({0, 1}, 45)), 135, 1e-3);
    // Without the full circle the angle is the smaller one, 90 rather than 270.
    EXPECT_EQ(Angle({0, -1}, false), 90);
    // A vector this short counts as having no direction and gives 0, not 270.
    EXPECT_EQ(Angle({0, -1e-16f}), 0);
}

TEST(EngineUtils, MagnitudeTests) {
    using namespace EngineUtils;
    EXPECT_TRUE(MagnitudeIsLessThan({3, -4}, 5));
    EXPECT_TRUE(MagnitudeIsGreaterThan({3, -4}, 4.9f));
    EXPECT_FALSE(MagnitudeIsGreaterThan({3, -4}, 5));
    // Comparing squares alone would accept this, since 0 is less than (-1)^2.
    EXPECT_FALSE(MagnitudeIsLessThan({0, 0}, -1));
    EXPECT_TRUE(MagnitudeIsLessThan({0, 0}, 0));
    EXPECT_TRUE(MagnitudeIsGreaterThan({0, 0}, 0));
    EXPECT_TRUE(MagnitudeIsLessThan({1, -2}, Vector2(-1, 3)));
    // A vector limit is compared axis by axis, not by length: 1 exceeds 0 on x, although the limit
    // is far longer.
    EXPECT_FALSE(MagnitudeIsLessThan({1, 0}, Vector2(0, 9)));
}

TEST(HSBColor, ConvertsBothWays) {
    const HSBColor rose(Color(.8f, .2f, .5f, .25f));
    // Red is largest and the spread is .6, so the hue is (.2 - .5) / .6 * 60 = -30 degrees,
    // wrapped to 330. The saturation is .6 / .8.
    EXPECT_FLOAT_EQ(rose.hue, 330 / 360.f);
    EXPECT_FLOAT_EQ(rose.saturation, .75f);
    EXPECT_EQ(rose.brightness, .8f);

    constexpr std::uint8_t levels[] = {0, 40, 130, 255};
    // The index serves as three base-4 digits, one per channel, which covers all 64 mixes, greys
    // included.
    for (int index = 0; index < 64; ++index) {
        const Color color =
            Color32(levels[index % 4], levels[index / 4 % 4], levels[index / 16], 9).ToColor();
        EXPECT_EQ(HSBColor(color).ToColor().ToHex(), color.ToHex());
    }
}

} // namespace
} // namespace Kovalt
