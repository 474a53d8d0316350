/*
 * Checks float and int ranges as closed intervals: mapping between values and times, overlap, text
 * form and iteration. The constructors put the two ends in order, and parsing gives the same
 * ordered result, yet the fields stay open to assignment, which can undo that order. What is
 * written with a semicolon can be read back, while reading also accepts other separators.
 */
#include "base/utilities/ranges.h"
#include "engine/core/errors.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// With ends 1 and 3, Lerp(.25) is 1 + .25 * 2 = 1.5. Lerp holds its time to the range, so 2 gives
// 3, but GetTime does not: 5 gives (5 - 1) / 2 = 2. A range of no width answers 0 where the
// division would have a zero divisor.
TEST(FloatRange, MapsBetweenValuesAndTimes) {
    const FloatRange range(3, 1);
    EXPECT_EQ(range.min, 1);
    EXPECT_EQ(range.Clamp(0), 1);
    EXPECT_EQ(range.Clamp(5), 3);
    EXPECT_EQ(range.Lerp(.25f), 1.5f);
    EXPECT_EQ(range.Lerp(2), 3);
    EXPECT_EQ(range.GetTime(5), 2);
    EXPECT_EQ(FloatRange(2).GetTime(5), 0);
}

// After the assignment min is 5 and max is 3. Min, Max, Interval and IsInRange sort the ends
// themselves, but Clamp goes by the fields as they stand, so 4 is raised to 5.
TEST(FloatRange, FieldsMayBeAssignedOutOfOrder) {
    FloatRange range(1, 3);
    range.min = 5;
    EXPECT_EQ(range.Min(), 3);
    EXPECT_EQ(range.Max(), 5);
    EXPECT_EQ(range.Interval(), 2);
    EXPECT_TRUE(range.IsInRange(4));
    EXPECT_EQ(range.Clamp(4), 5);
}

// Both ends belong to a range, so 0 to 1 and 1 to 2 overlap in the single value 1.
TEST(Ranges, OverlapWhenTheyTouchOrNest) {
    const int cases[][5] = {
        {0, 1, 1, 2, true}, {0, 1, 2, 3, false}, {0, 9, 2, 3, true}, {2, 3, 0, 9, true}};
    for (const auto& [a, b, c, d, overlap] : cases) {
        EXPECT_EQ(IntRange(a, b).Overlaps(IntRange(c, d)), overlap);
        EXPECT_EQ(FloatRange(a, b).Overlaps(FloatRange(c, d)), overlap);
    }
}

TEST(FloatRange, ReadsWhateverItWrites) {
    const std::pair<FloatRange, std::string_view> cases[] = {
        {{-1.5f, .5f}, "(-1.5;0.5)"},
        {{-1e-5f, 2.5e7f}, "(-1E-05;2.5E+07)"},
        {{-INFINITY, INFINITY}, "(-Infinity;Infinity)"},
    };
    for (const auto& [range, text] : cases) {
        EXPECT_EQ(fmt::format("{}", range), text);
        EXPECT_EQ(FloatRange::Parse(text), range);
    }
    // NaN is unequal to itself, so this round trip can be checked only through the text.
    EXPECT_EQ(FloatRange::Parse("(1;NaN)").ToString(), "(1;NaN)");
}

// The first parenthesised pair counts: in the last text "(0)" is passed over for having one
// number, and "(3;4)" comes too late. Ends in falling order are sorted, as in "(2;-1)".
TEST(Ranges, ParseTakesTheFirstPairWithAnySeparator) {
    for (const auto* text : {"(-1,2)", "(-1x2)", "(2;-1)", "a(0)(-1;2)(3;4)"}) {
        EXPECT_EQ(FloatRange::Parse(text), FloatRange(-1, 2)) << text;
        EXPECT_EQ(IntRange::Parse(text).ToString(), "(-1;2)") << text;
    }
    EXPECT_EQ(FloatRange::Parse("(.5;1)"), FloatRange(.5f, 1));
}

// The number syntax is narrower than that of ParseFloat: spaces, a plus sign and a trailing point
// are refused. A pair of the right form whose number is too large raises OverflowError instead.
TEST(Ranges, ParseRefusesOtherTexts) {
    for (const auto* text : {"", "1;2", "(1; 2)", "(1e;2)", "(+1;2)"})
        EXPECT_THROW(FloatRange::Parse(text), FormatError) << text;
    EXPECT_THROW(FloatRange::Parse("(0;1E+39)"), OverflowError);
    EXPECT_THROW(IntRange::Parse("(0;2147483648)"), OverflowError);

    // The message is compared whole, so its exact wording, the quoted input and the type names are
    // part of what callers get.
    EXPECT_THAT([] { FloatRange::Parse("(2.;3)"); },
                ThrowsMessage<FormatError>(StrEq("Can't to parse \"(2.;3)\" to FloatRange format. "
                                                 "It must have next format: (float;float)")));
    EXPECT_THAT([] { IntRange::Parse("(.5;3)"); },
                ThrowsMessage<FormatError>(StrEq("Can't to parse \"(.5;3)\" to IntRange format. "
                                                 "It must have next format: (int;int)")));
}

TEST(IntRange, HoldsBothEndsEvenAtTheLimitsOfInt) {
    using Limits = std::numeric_limits<int>;
    const auto walk = [](IntRange range) {
        std::vector<int> values;
        for (const int value : range)
            values.push_back(value);
        return values;
    };
    EXPECT_THAT(walk({5, 2}), ElementsAre(2, 3, 4, 5));
    // The walk has to end after the highest int without stepping past it, since signed overflow is
    // undefined.
    EXPECT_THAT(walk(Limits::max()), ElementsAre(Limits::max()));

    const IntRange everything(Limits::min(), Limits::max());
    // Both ends count, so the full range has 2^32 values, more than an int can hold.
    EXPECT_EQ(everything.Count(), std::int64_t{1} << 32);
    EXPECT_EQ(everything.Lerp(2), Limits::max());
    // Halves round to the even number: the middle of 2 and 5 is 3.5 and gives 4, that of 1 and 4
    // is 2.5 and gives 2.
    EXPECT_EQ(IntRange(2, 5).Lerp(.5f), 4);
    EXPECT_EQ(IntRange(1, 4).Lerp(.5f), 2);
}

} // namespace
} // namespace Kovalt
