/*
 * Prepares small SVG sources against defaults and a shared library, then checks the facts read
 * from them, the definitions taken over and the messages of faults. The tests go through Prepared,
 * which hands over the defaults from the nearest to the most general and parses the result anew,
 * so that the prepared text has to stand on its own.
 */
#include "engine/core/errors.h"
#include "tools/atlas/sprite_source.h"

#include <gmock/gmock.h>

namespace Kovalt::Art {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr auto library = R"svg(<svg>
  <linearGradient id="skin"/>
  <g id="plum"><path id="stalk" fill="url(#skin)"/><use href="#stalk"/></g>
  <g id="unused"/>
  <use id="broken" href="#gone"/>
</svg>)svg";

SvgDocument Prepared(std::string_view source, std::string_view folderDefaults = "<defaults/>") {
    // The order matters: the folder's scale of 1.5 wins over the general 1, and an attribute of
    // the sprite itself wins over both.
    std::vector<SvgDocument> defaults;
    defaults.emplace_back(folderDefaults, "folder.xml");
    defaults.emplace_back(R"(<defaults data-scale="1" data-page="512" stroke="red"/>)", "all.xml");
    const SvgDocument libraries[] = {{library, "shared.svg"}};
    SvgDocument sprite(source, "Sprite.svg");
    Prepare(sprite, defaults, libraries);
    return {sprite.ToString(), "prepared.svg"};
}

TEST(SpriteSource, TurnsDrawingUnitsIntoPixelsWithTheNearestDefaults) {
    const SvgDocument sprite = Prepared(
        R"(<svg viewBox="-10 -20 40 80" data-unit="10" data-pivot="0 40" data-border="2 4 6 8"
                data-repeat="true"/>)",
        R"(<defaults data-scale="1.5" data-unit="100"/>)");

    // The folder's scale of 1.5 makes 40 by 80 units 60 by 120 pixels, a unit of 10 into 15
    // pixels, and the borders half as large again. The pivot becomes a share of the view box,
    // measured from its lower left: (0 + 10) / 40 = .25 across, and 1 - (40 + 20) / 80 = .25 up.
    EXPECT_EQ(ReadFacts(sprite), (SpriteFacts{.width = 60,
                                              .height = 120,
                                              .pixelsPerUnit = 15,
                                              .pivot = {.25, .25},
                                              .border = {3, 6, 9, 12},
                                              .repeat = true,
                                              .pageLimit = 512}));
    // A default that is no data attribute, such as the stroke, goes into the drawing itself.
    EXPECT_THAT(sprite.ToString(), HasSubstr(R"(stroke="red" width="60" height="120")"));
}

TEST(SpriteSource, TakesFromTheLibraryOnlyWhatItReaches) {
    // The stalk is wanted twice, directly and through the plum, and the gradient is reached just
    // by the stalk's fill.
    SvgDocument sprite =
        Prepared(R"(<svg viewBox="0 0 8 8"><use href="#stalk"/><use href="#plum"/></svg>)");

    EXPECT_THAT(sprite.ToString(), Not(HasSubstr("unused")));
    // Nothing is missing and nothing came twice.
    EXPECT_NO_THROW(sprite.ImportDefinitions({}));
}

TEST(SpriteSource, NamesTheFileAndLineOfAFault) {
    const auto root = [](const std::string& attributes) {
        return "\n<svg viewBox='0 0 8 8' " + attributes + "/>";
    };
    const auto body = [](const std::string& elements) {
        return "<svg viewBox='0 0 8 8'>\n\n" + elements + "\n</svg>";
    };
    const struct {
        std::string source;
        std::string message;
        // A row without a third string gets defaults that set nothing.
        std::string defaults = "<defaults/>";
    } faults[] = {
        {"", "Sprite.svg:1: "},
        {body("<g></path>"), "Sprite.svg:3: Opening and ending tag mismatch"},
        {body("<g fill='url(#skim)'/>"), R"(Sprite.svg:3: "#skim" is not defined)"},
        {body("<g style='fill:url(#skin);mask:url(#no)'/>"), R"(Sprite.svg:3: "#no" is not)"},
        {body("<use href='#broken'/>"), R"(shared.svg:5: "#gone" is not defined)"},
        {body("<g id='plum'/>"),
         R"(Sprite.svg:3: the id "plum" is already defined at shared.svg:3)"},
        {"<svg/>", "Sprite.svg:1: the root element needs a viewBox"},
        {root("data-pivto='0 0'"), R"(Sprite.svg:2: data-pivto="0 0" is not a known attribute)"},
        {root("data-pivot='1'"), "must be 2 numbers"},
        {root("data-scale='2x'"), "must be a number"},
        {root("data-scale='1.1'"), "gives 8.8 pixels"},
        {root("data-scale='1e30'"), "not a whole number from 1 to 4096"},
        {root("data-border='4 0 4 0'"), "leaves no middle"},
        {root("data-repeat='yes'"), "must be true or false"},
        {root(""), R"(folder.xml:1: data-unit="0" must be above)", "<defaults data-unit='0'/>"},
    };
    // Parsing happens within Prepared too, so malformed XML is caught here like the later faults.
    // Two borders of 4 use up the whole 8 units, and 8 units at a scale of 1.1 give the 8.8 pixels
    // of the message.
    for (const auto& fault : faults)
        EXPECT_THAT([&] { Prepared(fault.source, fault.defaults); },
                    testing::ThrowsMessage<FormatError>(HasSubstr(fault.message)));
}

} // namespace
} // namespace Kovalt::Art
