#pragma once

#include "engine/math/rect.h"
#include "engine/text/font.h"
#include "engine/text/styled_text.h"

#include <limits>

namespace Kovalt::inline Engine {

// Where in its box a text stands.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// How a text is set. Sizes are in the units of its box.
struct TextFormat {
    float size = 40;
    // When above 0, the text shrinks as far as this in order to fit, and before it splits a word.
    float minSize = 0;
    // A factor on the distance between lines.
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;

    bool operator==(const TextFormat&) const = default;
};

// A glyph at its place in a box.
struct PlacedGlyph {
    GlyphId id = 0;
    // Its index in the styled text.
    std::size_t character = 0;
    // On the baseline.
    Vector2 origin;
    float size = 0;
    std::optional<Color> color;
};

// A text as it stands in one box. White space has no glyphs.
struct PlacedText {
    std::vector<PlacedGlyph> glyphs;
    // The font size after shrinking.
    float size = 0;
    // Around the lines.
    Rect bounds;
    bool overflows = false;
    // A word was wider than the box, and goes on in the next line.
    bool splitsWord = false;
};

// A text that is shaped once, and can then be measured and placed in any box without drawing.
//
// A line is as high as `lineHeight` times its largest size, with the capitals and digits of that
// size in its middle, so that centred text looks centred whatever room the font keeps for accents.
class TextLayout {
public:
    static constexpr float lineHeight = 1.2f;
    static constexpr float unbounded = std::numeric_limits<float>::infinity();

    // Without a font, or without a usable size, the text is empty.
    TextLayout(const StyledText& text, const Font* font, const TextFormat& format);

    // The room that it takes at its full size in a box of this width.
    Vector2 PreferredSize(float width = unbounded) const;
    PlacedText Place(const Rect& box) const;
    // At its full size and unwrapped, aligned on a point.
    PlacedText PlaceAt(Vector2 point) const;
    // For a text of one line at its full size: how far in each character starts, then its end.
    std::vector<float> CharacterOffsets() const;

private:
    enum class Role { Letter, Hyphen, Space, LineFeed };

    // All lengths here are in em of the text's size, which shrinking leaves as they are.
    struct Item {
        ShapedGlyph glyph;
        CharacterStyle style;
        Role role = Role::Letter;
    };

    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        // Without the spaces at its end.
        float width = 0;
        float scale = 0;
        // Down from the top of the block.
        float baseline = 0;
    };

    struct Block {
        bool FitsIn(Vector2 room) const;

        std::vector<Line> lines;
        Vector2 size;
        bool splitsWord = false;
    };

    void AddRun(const StyledText& text, std::size_t begin, std::size_t end, const Font& font);
    bool MayBreakBefore(std::size_t index) const;
    std::size_t LineEnd(std::size_t begin, float width) const;
    Line Measure(std::size_t begin, std::size_t end) const;
    Block BreakLines(float width) const;
    float FittingSize(Vector2 room) const;
    PlacedText Align(const Block& block, float size, const Rect& box) const;

    TextFormat format;
    std::size_t characterCount;
    float capHeight = 0;
    std::vector<Item> items;
};

} // namespace Kovalt::inline Engine
