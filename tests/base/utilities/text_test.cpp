/*
 * Checks the text helpers: regular expressions over UTF-8, joining, display names, placeholders,
 * callback replacement, file names and Roman numerals. Positions in matches are byte offsets,
 * though matching advances by whole characters. Most tests are tables of input and expected text.
 * Bad patterns and bad format strings raise FormatError, while names and texts with invalid bytes
 * are passed through.
 */
#include "base/utilities/extension_file.h"
#include "base/utilities/extension_string.h"
#include "base/utilities/numerals.h"
#include "engine/core/errors.h"

#include <gmock/gmock.h>

#include <array>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using Case = std::pair<const char*, const char*>;

std::vector<std::size_t> Places(const char* pattern, std::string_view text) {
    std::vector<std::size_t> places;
    for (const RegexMatch& match : Regex(pattern).Matches(text))
        places.push_back(match.Index());
    return places;
}

TEST(Regex, FindsNamedGroups) {
    const Regex regex(R"((?<sign>-)?(\d)(?<rest>\d*))");
    // The subject is a temporary, so the match has to hold its own text. The letter é takes two
    // bytes and the space one, which puts 123 at offset 3.
    const auto match = regex.Search(std::string("é 123 -4"));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Index(), 3u);
    EXPECT_EQ(match->Value(), "123");
    EXPECT_EQ(match->Group("rest"), "23");
    // A group that took no part gives an empty text; a name the pattern does not have raises.
    EXPECT_EQ(match->Group("sign"), "");
    EXPECT_THROW(match->Group("other"), ArgumentError);
    EXPECT_FALSE(regex.Search({}));
    EXPECT_THROW(Regex("(open"), FormatError);
}

TEST(Regex, StepsByCharactersAndOverInvalidBytes) {
    // An empty match at 0 moves on by the whole é to 2, where xx is found; empty matches follow at
    // 4 and at the end, 5.
    EXPECT_THAT(Places("x*", "éxxa"), ElementsAre(0, 2, 4, 5));
    // The length is given because the text contains a zero byte. The dot matches that byte but
    // skips the invalid one at 1 and the cut-off character at 5.
    EXPECT_THAT(Places(".", std::string_view("a\xFF\0é\xC3", 6)), ElementsAre(0, 2, 3));
    // The lookbehind must see text before the point where the search resumes, or the match at 2
    // would be lost.
    EXPECT_THAT(Places("(?<=a)a", "aaa"), ElementsAre(1, 2));
}

TEST(Regex, ReplaceFirstMakesRoomForItsResult) {
    EXPECT_EQ(Regex(R"((?<word>\w+))").ReplaceFirst("ab cd", "${word}, ${word}"), "ab, ab cd");
}

// A null element adds no text but keeps its separator, so the number of fields stays the same.
TEST(ExtensionString, JoinGivesMissingValuesTheirSeparators) {
    struct Named {
        std::string ToString() const { return "name"; }
    };
    const Named named;
    EXPECT_EQ(Join(std::array{1, 2, 3}), "123");
    EXPECT_EQ(Join(std::array<const char*, 3>{nullptr, "", "a"}, ", "), ", , a");
    EXPECT_EQ(Join(std::array<const Named*, 3>{&named, nullptr, &named}, ","), "name,,name");
}

// A space goes between a lowercase and an uppercase letter, so a run of capitals or a digit before
// a capital does not split. The first letter is capitalised even when it is é, yet no space comes
// before the inner É. An invalid first byte counts as the first character, which leaves the m
// after it small.
TEST(ExtensionString, NameFormatSpacesWordsAndCapitalisesTheFirst) {
    const Case cases[] = {{"", ""},
                          {"myValue", "My Value"},
                          {"LevelScriptOrdered", "Level Script Ordered"},
                          {"XMLReader", "XMLReader"},
                          {"level2Goal", "Level2Goal"},
                          {"étéÉtoile", "ÉtéÉtoile"},
                          {"\xFFmyValue", "\xFFmy Value"},
                          {"\x80myValue\xC3", "\x80my Value\xC3"}};
    for (const auto& [name, text] : cases)
        EXPECT_EQ(NameFormat(name), text);
}

// Each affix is removed only at its own end, so NodeOn stays whole. Capitalising follows the
// stripping, and the last argument decides whether words are spaced.
TEST(ExtensionString, NameFormatStripsThePrefixAndSuffixThatMatch) {
    const Case cases[] = {
        {"OnbigHitNode", "BigHit"}, {"NodeOn", "NodeOn"}, {"OnNode", ""}, {"Node", ""}};
    for (const auto& [name, text] : cases)
        EXPECT_EQ(NameFormat(name, "On", "Node", false), text);
    EXPECT_EQ(NameFormat("BigHitNode", "", "Node", true), "Big Hit");
    // Prefix and suffix overlap here, four characters against the three of the text, and the
    // result must be empty.
    EXPECT_EQ(NameFormat("abc", "ab", "bc", true), "");
}

// Doubled braces stand for literal ones, so {{{1}}} gives {a}. Surplus arguments are ignored, but
// a placeholder with no argument raises.
TEST(ExtensionString, FormatTextFillsNumberedPlaceholdersOrRaises) {
    EXPECT_EQ(FormatText("{1}:{0:02} {{{1}}} {2}", 5, "a", 1.5f, "unused"), "a:05 {a} 1.5");
    for (const char* text : {"{1}", "{0", "}", "{0:q}", "{name}"})
        EXPECT_THROW(FormatText(text, 1), FormatError) << text;
}

TEST(ExtensionString, FormatReplaceReplacesEveryExactPlaceholderOnce) {
    EXPECT_EQ(FormatReplace("{n} {N} {n}.", "n", 7), "7 {N} 7.");
    // Inserted text is not searched again; otherwise this value, which contains its own
    // placeholder, would never come to an end.
    EXPECT_EQ(FormatReplace("{n}{n}", "n", "({n})"), "({n})({n})");
    EXPECT_EQ(FormatReplace("Hello {name}", "name", nullptr), "Hello ");
    EXPECT_EQ(FormatReplace("a {}", "", 7), "a {}");
}

TEST(ExtensionString, ReplaceCallsBackForEachMatchAndMayBeNested) {
    const auto place = [](const RegexMatch& match) { return std::to_string(match.Index()); };
    // The inner positions count from the start of each word: aba becomes 0b2 and ba becomes b1.
    const auto nested = [&](const std::string& word) { return Replace(word, "a", place); };
    EXPECT_EQ(Replace("<aba, ba>", R"(\w+)", nested), "<0b2, b1>");
    EXPECT_EQ(Replace("text", "a", place), "text");
    // Empty text comes back without a callback, although the pattern could match it. The pattern
    // and the replacer are still checked, as the next tests show, even where nothing matches.
    EXPECT_EQ(Replace("", "a*", place), "");

    EXPECT_THROW(Replace("", "(", place), FormatError);
    EXPECT_THROW(Replace("", "a", TextReplacer()), NullReferenceError);
    EXPECT_THROW(Replace("text", "a", MatchReplacer()), NullReferenceError);
}

// The dot is looked for after the last slash, so the one in the folder v1.0 is not cut. A name
// that starts with its only dot becomes empty.
TEST(ExtensionFile, DropsTheFolderAndTheLastExtension) {
    const Case cases[] = {
        {"a/archive.tar.gz", "archive.tar"}, {"v1.0/README", "README"}, {".ks", ""}};
    for (const auto& [file, name] : cases)
        EXPECT_EQ(NameWithoutExtension(file), name);
}

// 449 is 400 + 40 + 9, hence CD, XL and IX. Zero gives an empty text, and 3999 is the highest
// number accepted.
TEST(Numerals, RomanNumeralsAreSubtractive) {
    const std::pair<int, const char*> cases[] = {{0, ""},           {8, "VIII"},
                                                 {449, "CDXLIX"},   {555, "DLV"},
                                                 {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Utils::ToRoman(number), text);
    EXPECT_THROW(Utils::ToRoman(-1), OutOfRangeError);
    EXPECT_THROW(Utils::ToRoman(4000), OutOfRangeError);
}

} // namespace
} // namespace Kovalt
