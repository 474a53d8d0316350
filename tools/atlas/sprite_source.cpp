/*
 * Merges a sprite's root attributes with the defaults, reads the result as checked numbers, and
 * writes it back so that the file can be drawn by itself. The readers look names up in one merged
 * map and need not know which document a value came from. A bad value ends the reading with a
 * FormatError that quotes the attribute and its place, which may be in a defaults file. Prepare
 * does this reading before it changes the sprite.
 */
#include "tools/atlas/sprite_source.h"

#include "engine/core/errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace Kovalt::Art {
namespace {

using Attributes = std::map<std::string, SvgAttribute>;

constexpr int largestSide = 4096;
constexpr std::array knownFacts{"data-border", "data-page",  "data-pivot",
                                "data-repeat", "data-scale", "data-unit"};

[[noreturn]] void Refuse(const SvgAttribute& attribute, std::string_view reason) {
    throw FormatError(
        fmt::format("{}: {}=\"{}\" {}", attribute.place, attribute.name, attribute.value, reason));
}

Attributes Gather(const SvgDocument& sprite, std::span<const SvgDocument> defaults) {
    Attributes attributes;
    const auto addMissing = [&](const SvgDocument& document) {
        for (const SvgAttribute& attribute : document.RootAttributes()) {
            // Other attributes, such as fill, pass unchecked. A misspelt data- name is refused, as
            // it would otherwise go unread.
            if (attribute.name.starts_with("data-") &&
                std::ranges::find(knownFacts, attribute.name) == knownFacts.end())
                Refuse(attribute, "is not a known attribute");
            // try_emplace keeps the first value under a name, so the order of the calls below sets
            // the precedence.
            attributes.try_emplace(attribute.name, attribute);
        }
    };
    addMissing(sprite);
    std::ranges::for_each(defaults, addMissing);
    return attributes;
}

const SvgAttribute* Find(const Attributes& attributes, const std::string& name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

template <std::size_t Count>
std::array<double, Count> Numbers(const SvgAttribute& attribute) {
    std::istringstream text(attribute.value);
    std::array<double, Count> numbers{};
    for (double& number : numbers)
        text >> number;
    // The stream stays good when the last number ends the text, and reading one more word must
    // then fail. As two numbers "1 2" passes, while "1,2" and "1 2 3" are refused.
    if (std::string rest; !text || text >> rest)
        Refuse(attribute,
               Count == 1 ? "must be a number" : fmt::format("must be {} numbers", Count));
    return numbers;
}

double PositiveOrOne(const SvgAttribute* attribute) {
    const double number = attribute ? Numbers<1>(*attribute)[0] : 1;
    if (number <= 0)
        Refuse(*attribute, "must be above zero");
    return number;
}

// Rounding would stretch the picture or shift a slice, so a length must be whole as it is.
int WholePixels(const SvgAttribute& attribute, double length, int least) {
    const double whole = std::round(length);
    // The margin absorbs fractions cut short: 33.333 * 3 = 99.999 gives 100, while 10.5 is
    // refused.
    if (std::abs(length - whole) > .01 || whole < least || whole > largestSide)
        Refuse(attribute, fmt::format("gives {:g} pixels, not a whole number from {} to {}", length,
                                      least, largestSide));
    return static_cast<int>(whole);
}

void ReadBorder(const SvgAttribute& attribute, double scale, SpriteFacts& facts) {
    std::ranges::transform(Numbers<4>(attribute), facts.border.begin(),
                           [&](double side) { return WholePixels(attribute, side * scale, 0); });
    const auto [left, bottom, right, top] = facts.border;
    // In a width of 64, sides of 32 and 32 are refused, while 31 and 32 leave one pixel.
    if (left + right >= facts.width || bottom + top >= facts.height)
        Refuse(attribute, "leaves no middle to stretch");
}

} // namespace

SpriteFacts ReadFacts(const SvgDocument& sprite, std::span<const SvgDocument> defaults) {
    const Attributes attributes = Gather(sprite, defaults);
    const SvgAttribute* viewBox = Find(attributes, "viewBox");
    if (!viewBox)
        throw FormatError(fmt::format("{}: the root element needs a viewBox", sprite.Place()));
    const auto [left, top, width, height] = Numbers<4>(*viewBox);
    const double scale = PositiveOrOne(Find(attributes, "data-scale"));

    // A viewBox 32 wide at a scale of 2 makes 64 pixels, and a data-unit of 16 then gives 32
    // pixels per unit. Passing here also rules out a zero width or height in the divisions below.
    SpriteFacts facts{.width = WholePixels(*viewBox, width * scale, 1),
                      .height = WholePixels(*viewBox, height * scale, 1),
                      .pixelsPerUnit = scale * PositiveOrOne(Find(attributes, "data-unit"))};
    if (const auto* pivot = Find(attributes, "data-pivot")) {
        const auto [x, y] = Numbers<2>(*pivot);
        // SVG counts y downward: in a viewBox of "0 0 32 32" the pivot "8 8" becomes .25, .75.
        facts.pivot = {(x - left) / width, 1 - (y - top) / height};
    }
    if (const auto* border = Find(attributes, "data-border"))
        ReadBorder(*border, scale, facts);
    if (const auto* page = Find(attributes, "data-page"))
        facts.pageLimit = WholePixels(*page, Numbers<1>(*page)[0], 1);
    if (const auto* repeat = Find(attributes, "data-repeat")) {
        facts.repeat = repeat->value == "true";
        if (!facts.repeat && repeat->value != "false")
            Refuse(*repeat, "must be true or false");
    }
    return facts;
}

void Prepare(SvgDocument& sprite, std::span<const SvgDocument> defaults,
             std::span<const SvgDocument> libraries) {
    const SpriteFacts facts = ReadFacts(sprite, defaults);
    for (const auto& [name, attribute] : Gather(sprite, defaults))
        sprite.SetRootAttribute(name, attribute.value);
    // Set after the merged attributes, to replace any width or height among them.
    sprite.SetRootAttribute("width", std::to_string(facts.width));
    sprite.SetRootAttribute("height", std::to_string(facts.height));
    // Comes last, because a default just written to the root may itself refer to a library.
    sprite.ImportDefinitions(libraries);
}

} // namespace Kovalt::Art
