/*
 * Checks UTF-8 encoding, validation, conversion to UTF-16 and trimming on short strings.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace Kovalt {
namespace {

TEST(Utf8, EncodesAndDecodesEveryLength) {
    std::string text;
    // These take one, two, three, three and four bytes.
    for (const char32_t character : std::u32string_view(U"aß€\uFFFD🍓"))
        Utf8::Append(text, character);

    EXPECT_EQ(text, "aß€\uFFFD🍓");
    EXPECT_TRUE(Utf8::IsValid(text));
    EXPECT_EQ(Utf8::ToUtf16(text), u"aß€\uFFFD🍓");
}

TEST(Utf8, RefusesStrayCutOverlongAndSurrogateBytes) {
    // In order: a lone continuation byte, a cut character, an overlong slash, the surrogate
    // U+D800, and U+110000, one past the last code point.
    for (const auto* bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(Utf8::IsValid(bad)) << testing::PrintToString(bad);
    EXPECT_EQ(Utf8::ToUtf16("\xE2z"), u"\uFFFDz");
}

TEST(Utf8, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(Utf8::Trim("\u00A0\t à b\u3000\r\n"), "à b");
    EXPECT_EQ(Utf8::Trim(" \u2003"), "");
}

} // namespace
} // namespace Kovalt
