/*
 * Checks how numbers become text and are read back, and how rich text markup is built. Formatting
 * and parsing meet in the float table, where each written form must survive being read and written
 * again. Parsing has two kinds of failure: FormatError for malformed text and OverflowError for a
 * well-formed value out of range, while the Try forms return nullopt for both. The markup tests at
 * the end work on plain strings and share no state with the rest.
 */
#include "base/utilities/number_text.h"
#include "base/utilities/rich_text_string.h"
#include "engine/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kovalt {
namespace {

using namespace NumberText;

constexpr float infinity = std::numeric_limits<float>::infinity();

TEST(NumberText, FloatsAreWrittenWithSevenDigits) {
    const std::pair<float, std::string_view> cases[] = {
        {.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100, "100"},
        {1 / 3.f, "0.3333333"},
        {-0.f, "0"},
        {.0001f, "0.0001"},
        {-.0001234567f, "-0.0001234567"},
        {.00001f, "1E-05"},
        {9999999, "9999999"},
        {1e7f, "1E+07"},
        {12345678, "1.234568E+07"},
        {99999.999f, "100000"},
        {-std::numeric_limits<float>::max(), "-3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {infinity, "Infinity"},
        {-infinity, "-Infinity"},
        {NAN, "NaN"},
        // Exact ties.
        {1234566.5f, "1234566"},
        {1234567.5f, "1234568"},
        {12345665, "1.234566E+07"},
        {0x1p-11f, "0.0004882812"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatFloat(value), text);
        // Texts are compared because seven digits need not restore the float: 12345678 is written
        // as 1.234568E+07, which reads back as 12345680. NaN would also fail a comparison of
        // values.
        EXPECT_EQ(FormatFloat(ParseFloat(text)), text);
    }
}

TEST(NumberText, FloatsAreReadLeniently) {
    const std::pair<std::string, float> cases[] = {
        {" \t+1.5\r\n", 1.5f},
        {"1,5", 15},
        {"-1,,000,.25e1", -10002.5f},
        {".5", .5f},
        {"2.", 2},
        {" Infinity ", infinity},
        // Just above a tie: rounding to a double first would lose that.
        {"16777217.0000000001", 16777218},
        {"1e-46", 0},
        {"1e-99999999999999999999", 0},
        {"0e99999999999999999999", 0},
        {"0." + std::string(60, '0') + "1e5", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseFloat(text), value) << text;
}

// Malformed text takes precedence over range: "1e99x" raises FormatError although 1e99 would
// overflow.
TEST(NumberText, OtherFloatTextsRaise) {
    for (const auto* text : {"", " ", "abc", ".", "-", "+-1", "--1", "- 1", ",5", "1.2,3", "1e",
                             "1e1,0", "1 2", "0x10", "1f", "inf", "nan", "+Infinity", "1e99x"})
        EXPECT_THROW(ParseFloat(text), FormatError) << text;
    // The digits and the exponent are judged together: sixty nines with e-5 still come to about
    // 1e55, beyond float.
    for (const std::string& text : std::initializer_list<std::string>{
             "3.5e38", "-1e39", "1e99999999999999999999", std::string(60, '9') + "e-5"})
        EXPECT_THROW(ParseFloat(text), OverflowError) << text;
}

TEST(NumberText, IntegersKeepToTheirRange) {
    EXPECT_EQ(ParseInt(" +007\n"), 7);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_THROW(ParseInt("2147483648"), OverflowError);
    EXPECT_EQ(TryParseInt("2147483648"), std::nullopt);
    // The lowest long is compared as text because C++ has no literal for it: the digits without
    // the minus sign do not fit the type.
    EXPECT_EQ(FormatInteger(ParseLong("-9223372036854775808")), "-9223372036854775808");
    EXPECT_THROW(ParseLong("9223372036854775808"), OverflowError);

    for (const auto* text : {"", "+", "12a", "+-1", "++1", "1,000", "1.0", "1 2", "0x1"}) {
        EXPECT_THROW(ParseInt(text), FormatError) << text;
        EXPECT_EQ(TryParseLong(text), std::nullopt) << text;
    }
}

// A plus sign may precede the 0x prefix but not follow it. Unlike ParseInt, no surrounding spaces
// are taken, and a minus sign is refused even before zero.
TEST(NumberText, BytesAreHexadecimal) {
    EXPECT_EQ(FormatByte(0), "0");
    EXPECT_EQ(FormatByte(10), "A");
    for (const auto* text : {"FF", "ff", "+0xfF", "0X00ff"})
        EXPECT_EQ(ParseByte(text), 255) << text;
    for (const auto* text : {"", "0x", "-1", "-0", " 1", "1 ", "0x+1", "0x0X1", "G"})
        EXPECT_THROW(ParseByte(text), FormatError) << text;
    // Hexadecimal 100 is 256, one more than a byte holds.
    EXPECT_THROW(ParseByte("100"), OverflowError);
}

TEST(RichTextString, BuildsMarkup) {
    using namespace RichTextString;
    // Channels are scaled by 255 and rounded: .2 gives 51, or 33 in hexadecimal, and .5 gives
    // 127.5, which becomes 128, or 80.
    EXPECT_EQ(Colorize("x", Color(1, 0, .2f, .5f)), "<color=#FF003380>x</color>");
    EXPECT_EQ(Monospace("12"), "<mspace=0.7em>12</mspace>");
    // 12.5 percent is written as a whole number, 12.
    EXPECT_EQ(Scale("x", .125f), "<size=12%>x</size>");
    EXPECT_EQ(
        Brackets(Brackets(Brackets(Brackets("a"), Bracket::Box), Bracket::Curly), Bracket::Angle),
        "<{[(a)]}>");
    // A value with no brackets assigned to it leaves the text bare.
    EXPECT_EQ(Brackets("a", static_cast<Bracket>(7)), "a");
}

TEST(RichTextString, EllipsisCountsUtf16UnitsAndKeepsCharactersWhole) {
    using RichTextString::Ellipsis;
    EXPECT_EQ(Ellipsis("abcdef", 3), "abc...");
    // A limit of 0 means no limit, not an empty text.
    EXPECT_EQ(Ellipsis("abcdef", 0), "abcdef");
    EXPECT_EQ(Ellipsis("äöü", 3), "äöü");
    // The strawberry takes two UTF-16 units, so it just fits a limit of 3. With a limit of 2 it
    // would be split, and is left out whole.
    EXPECT_EQ(Ellipsis("a🍓b", 3), "a🍓...");
    EXPECT_EQ(Ellipsis("a🍓b", 2), "a...");
}

} // namespace
} // namespace Kovalt
