#pragma once

#include "engine/math/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {

// What the tags around a character say about it.
struct CharacterStyle {
    std::optional<Color> color;
    // Its size as a multiple of the font size.
    float scale = 1;
    // The width of the cell in which it is centred, in em of its own size. 0: its natural width.
    float cellWidth = 0;

    bool operator==(const CharacterStyle&) const = default;
};

// Decoded characters, each with its style. Any bytes make one. The only control character left in
// it is the line feed: a tab becomes a space, and the others are dropped.
struct StyledText {
    static StyledText FromPlain(std::string_view text);
    // Reads <color=#RGB>, <size=150%>, <size=40>, <mspace=0.7em>, their closing tags, and <br>.
    // A tag that is left open holds to the end. Anything else stays as it is written, such as a
    // closing tag that closes nothing. Absolute sizes are taken relative to `fontSize`.
    static StyledText FromMarkup(std::string_view markup, float fontSize);

    std::u32string characters;
    std::vector<CharacterStyle> styles;
};

} // namespace Kovalt::inline Engine
