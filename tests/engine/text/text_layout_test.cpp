/*
 * Checks how markup becomes styled characters and how those are wrapped, aligned, shrunk and
 * placed as glyphs. StyledText is tested alone through Spelled, which writes styles out as text.
 * The layout tests need a started engine for the default font and go through Set, mostly at size
 * 100, where a line is 120 high. Expected widths are measured with WidthOf rather than written
 * down, so few numbers depend on the font.
 */
#include "engine/assets/asset_library.h"
#include "engine/core/utf8.h"
#include "engine/text/text_layout.h"
#include "tests/support/engine_test.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The characters, with the style in brackets wherever it changes.
std::string Spelled(const StyledText& text) {
    std::string spelled;
    CharacterStyle style;
    for (std::size_t index = 0; index < text.characters.size(); ++index) {
        // The exchange returns the previous character's style while storing the current one.
        // Starting from the default style leaves untagged text without brackets.
        if (std::exchange(style, text.styles[index]) != text.styles[index])
            spelled += fmt::format("[{} {:.3g} {:.3g}]", style.color ? style.color->ToHex() : "-",
                                   style.scale, style.cellWidth);
        Utf8::Append(spelled, text.characters[index]);
    }
    return spelled;
}

TEST(StyledText, ReadsTags) {
    // A percentage multiplies the enclosing size, so 25% within 200% is 0.5, while a plain 60 is
    // taken against the base size of 40 and gives 1.5. A closing tag brings back the style around
    // it. Each stray byte becomes one replacement character.
    const std::pair<const char*, const char*> cases[] = {
        {"a<color=#f00>b<color=#00FF0080>c</color>d</color>e",
         "a[FF0000FF 1 0]b[00FF0080 1 0]c[FF0000FF 1 0]d[- 1 0]e"},
        {"<size=200%>a<size=25%>b<size=60>c</size></size>d",
         "[- 2 0]a[- 0.5 0]b[- 1.5 0]c[- 2 0]d"},
        {"<size=50%><mspace=0.7em>a</size>b</mspace>c", "[- 0.5 0.7]a[- 1 0.7]b[- 1 0]c"},
        {"ä<br>b\r\nc\td", "ä\nb\nc d"},
        {"<<br>>", "<\n>"},
        {"a\xFF\xC3", "a\uFFFD\uFFFD"},
    };
    for (const auto& [markup, expected] : cases)
        EXPECT_EQ(Spelled(StyledText::FromMarkup(markup, 40)), expected);
}

TEST(StyledText, LeavesAnythingElseAsWritten) {
    // A tag that is unknown, malformed, out of range or never opened stays in the text as ordinary
    // characters.
    for (const char* const text :
         {"<b>a</b>", "a</color>", "<color=red>a</color>", "<color=#12>", "<color>", "<size=>",
          "<size=%>", "<size=0>", "<size=-5%>", "<size=nan>", "<size=1e30%>", "<size=12px>",
          "<mspace=0.7>", "1 < 2 > 0", "<>", "<br", "<size=50%"})
        EXPECT_EQ(Spelled(StyledText::FromMarkup(text, 40)), text);
    EXPECT_EQ(Spelled(StyledText::FromPlain("<br>")), "<br>");
}

class TextLayoutTest : public EngineTest {
protected:
    TextLayoutTest() : EngineTest({.packagedFolder = ShippedPackage()}) {
        // The file must exist before the engine starts. It has the signature of an OpenType font
        // but no tables.
        AddFile("fonts/Broken.otf", "OTTO and no more");
        Start();
    }

    static TextLayout Set(std::string_view markup, const TextFormat& format = {.size = 100}) {
        return {StyledText::FromMarkup(markup, format.size), Font::Default().get(), format};
    }

    static float WidthOf(std::string_view markup) { return Set(markup).PreferredSize().x; }

    // What is shown in a box of this width, with '|' where a new line starts.
    static std::string Wrapped(std::string_view markup, float width) {
        // Parsed again from the same markup, so that a glyph's character index fits this text.
        // Spaces place no glyph and are therefore missing from the result, and an empty line
        // leaves no mark of its own.
        const StyledText text = StyledText::FromMarkup(markup, 100);
        const std::vector<PlacedGlyph> glyphs = Set(markup).Place({0, 0, width, 1000}).glyphs;
        std::string shown;
        for (std::size_t index = 0; index < glyphs.size(); ++index) {
            if (index > 0 && glyphs[index].origin.y != glyphs[index - 1].origin.y)
                shown += '|';
            Utf8::Append(shown, text.characters[glyphs[index].character]);
        }
        return shown;
    }
};

TEST_F(TextLayoutTest, BrokenFontIsReportedOnce) {
    EXPECT_FALSE(AssetLibrary::Instance().Find<Font>("Broken"));
    EXPECT_FALSE(AssetLibrary::Instance().Find<Font>("Broken"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("fonts/Broken.otf")));
}

TEST_F(TextLayoutTest, KernsAlsoAcrossColors) {
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 1);
    EXPECT_EQ(WidthOf("A<color=#f00>V"), WidthOf("AV"));
}

TEST_F(TextLayoutTest, MissingCharacterShowsAsQuestionMark) {
    EXPECT_EQ(Set("果").PlaceAt({}).glyphs.at(0).id, Set("?").PlaceAt({}).glyphs.at(0).id);
    EXPECT_EQ(WidthOf("果"), WidthOf("?"));
}

TEST_F(TextLayoutTest, MonospaceCentersEachCharacterInItsCell) {
    EXPECT_NEAR(WidthOf("<size=200%><mspace=0.7em>1:AV"), 4 * 140, .01);
    // The cell is 200 wide and centred on the origin, so the glyph starts half its own width to
    // the left.
    EXPECT_NEAR(Set("<mspace=2em>1").PlaceAt({}).glyphs.at(0).origin.x, -WidthOf("1") / 2, .01);
}

TEST_F(TextLayoutTest, WrapsAtTheBestPlace) {
    struct Case {
        const char* text;
        const char* asWideAs;
        const char* lines;
    };
    // The second column is measured to get the width of the box. Text that fits exactly stays on
    // one line, and spaces at a break vanish. A hyphen between letters allows a break after it,
    // but a minus stays with its number. A word is split only when it is too wide for a line of
    // its own, and even a width of 0 leaves one character on each line.
    const Case cases[] = {
        {"one two three", "one two three", "onetwothree"},
        {"one two three", "one two thre", "onetwo|three"},
        {"one    two", "two.", "one|two"},
        {"süß-sauer", "süß-sau", "süß-|sauer"},
        {"won -25", "won -2", "won|-25"},
        {"in 5\u00A0min", "in 5 mi", "in|5\u00A0min"},
        {"a mmmmm", "mm.", "a|mm|mm|m"},
        {"ab", "", "a|b"},
        {"a<br>b\nc", "abcabc", "a|b|c"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Wrapped(row.text, WidthOf(row.asWideAs)), row.lines);
}

TEST_F(TextLayoutTest, PreferredHeightFollowsLinesSizesAndSpacing) {
    EXPECT_EQ(Set("").PreferredSize(), Vector2());
    EXPECT_NEAR(Set("one two").PreferredSize(WidthOf("one t")).y, 240, .01);
    EXPECT_NEAR(Set("one two", {.size = 100, .wrap = false}).PreferredSize(1).y, 120, .01);
    EXPECT_NEAR(Set("a<br><br>b").PreferredSize().y, 360, .01);
    EXPECT_NEAR(Set("a<br><size=60%>b").PreferredSize().y, 120 + 72, .01);
    EXPECT_NEAR(Set("a<size=200%>b").PreferredSize().y, 240, .01);
    // Spacing applies from one line to the next and not to the first: 120 + 1.5 * 120 = 300.
    EXPECT_NEAR(Set("a<br>b", {.size = 100, .lineSpacing = 1.5f}).PreferredSize().y, 300, .01);
}

TEST_F(TextLayoutTest, AlignsEachLineAndCentersCapitals) {
    const float width = WidthOf("H");
    const float halfCapital = 36.55f;
    // The box spans 10 to 610 and 20 to 420. With two lines of 120, the middle of the first is at
    // 360, 280 or 200, and the baseline lies half a capital below it. The spaces after the H must
    // not push it away from the right edge.
    const std::pair<TextAlignment, Vector2> cases[] = {
        {TextAlignment::TopLeft, {10, 420 - 60 - halfCapital}},
        {TextAlignment::Center, {310 - width / 2, 220 + 60 - halfCapital}},
        {TextAlignment::BottomRight, {610 - width, 20 + 180 - halfCapital}},
    };
    for (const auto& [alignment, origin] : cases) {
        const PlacedText placed =
            Set("H  <br>HHH", {.size = 100, .alignment = alignment}).Place({10, 20, 600, 400});
        EXPECT_NEAR(placed.glyphs.at(0).origin.x, origin.x, .5);
        EXPECT_NEAR(placed.glyphs.at(0).origin.y, origin.y, .5);
    }
}

TEST_F(TextLayoutTest, ShrinksNoFurtherThanItMustAndTellsWhenThatIsNotEnough) {
    struct Case {
        float minSize;
        Vector2 room;
        float size;
        bool overflows;
        bool splitsWord;
    };
    const float width = WidthOf("Marmelade");
    // A height of 90 allows 90 / 120 of the size, so 75. A width of .4 would need 40, so the size
    // stops at the minimum of 50 and the word is split. A minimum of 0 turns shrinking off.
    const Case cases[] = {
        {50, {width, 120}, 100, false, false}, {50, {width * .8f, 1000}, 80, false, false},
        {50, {width, 90}, 75, false, false},   {50, {width * .4f, 1000}, 50, false, true},
        {50, {width, 30}, 50, true, false},    {0, {width * .8f, 120}, 100, true, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(&row - cases);
        const PlacedText placed = Set("Marmelade", {.size = 100, .minSize = row.minSize})
                                      .Place(Rect::FromCorners({}, row.room));
        EXPECT_NEAR(placed.size, row.size, .3);
        EXPECT_EQ(placed.overflows, row.overflows);
        EXPECT_EQ(placed.splitsWord, row.splitsWord);
    }
    EXPECT_TRUE(Set("Marmelade", {.size = 100, .wrap = false}).Place({0, 0, 99, 999}).overflows);
}

TEST_F(TextLayoutTest, SurvivesAnyBytesAndAnyNumbers) {
    const std::string_view pieces[] = {
        "<",  ">", "<size=", "</size>", "9e-38", "%>",   "<mspace=", "em>",    "<br>",   "7",
        "\n", " ", "-",      "\xE2",    "\x80",  "\xFF", {"\0", 1},  "\u0308", "\u200D", "W"};
    const float numbers[] = {0, -1, 1e-40f, 1, 40, 3e38f, INFINITY, NAN};
    // The fixed seed repeats the same thousand rounds on each run, so a failure can be reproduced.
    std::mt19937 random(1);
    const auto pick = [&](const auto& from) { return from[random() % std::size(from)]; };
    for (int round = 0; round < 1000; ++round) {
        std::string markup;
        for (int count = 0; count < 20; ++count)
            markup += pick(pieces);
        const TextLayout layout = Set(markup, {pick(numbers), pick(numbers), pick(numbers)});
        // A character takes at least one byte of markup, so more glyphs than bytes would mean that
        // some were made up.
        EXPECT_LE(layout.Place({0, 0, pick(numbers), pick(numbers)}).glyphs.size(), markup.size());
    }
}

} // namespace
} // namespace Kovalt
