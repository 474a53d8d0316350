/*
 * Turns styled text into glyphs with positions. The constructor shapes the text once into items,
 * each a glyph with its style and its role in line breaking; everything later works on those.
 * Lines are broken and measured in em, so a width is divided by the font size first, and Align
 * multiplies by it at the end. Trying another size therefore needs no new shaping, only another
 * BreakLines.
 */
#include "engine/text/text_layout.h"

#include "engine/core/utf8.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Kovalt::inline Engine {
namespace {

// In em. A box made to the text's own measure must hold it, whatever was rounded on the way.
constexpr float slack = .002f;
// Each step halves the range, so ten leave about a thousandth of it.
constexpr int shrinkSteps = 10;

// No-break spaces become letters in AddRun: they count towards the line's width and allow no break
// after them.
bool IsBreakingSpace(char32_t character) {
    const bool isNoBreak = character == 0xA0 || character == 0x2007 || character == 0x202F;
    return Utf8::IsWhiteSpace(character) && !isNoBreak;
}

bool IsHyphen(char32_t character) {
    return character == '-' || character == U'‐' || character == U'–' || character == U'—';
}

// The share of the spare room that lies left of the text, and above it.
Vector2 SpareShares(TextAlignment alignment) {
    // Counts on the enumerators running in rows of three from the top left. Value 5 is column 2 of
    // row 1: all the spare room goes to the left, and half of it above.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return Vector2(column, row) / 2.f;
}

} // namespace

TextLayout::TextLayout(const StyledText& text, const Font* font, const TextFormat& format)
    : format(format), characterCount(text.characters.size()) {
    // Leaves a layout without items. The default format replaces the unusable one, because other
    // methods divide by its size.
    if (!font || !std::isnormal(format.size) || format.size < 0) {
        this->format = {};
        return;
    }
    capHeight = font->CapHeight();

    // A change of colour does not end a run: the kerning across it stays.
    const auto continuesRun = [&](std::size_t index) {
        const CharacterStyle& style = text.styles[index];
        const CharacterStyle& before = text.styles[index - 1];
        return style.scale == before.scale && style.cellWidth == before.cellWidth &&
               text.characters[index] != '\n' && text.characters[index - 1] != '\n';
    };
    // A line feed is a run of its own: "ab", a line feed and "c" give the runs 0 to 2, 2 to 3 and
    // 3 to 4.
    for (std::size_t begin = 0, end = 1; begin < text.characters.size(); begin = end++) {
        while (end < text.characters.size() && continuesRun(end))
            ++end;
        AddRun(text, begin, end, *font);
    }
}

Vector2 TextLayout::PreferredSize(float width) const {
    return BreakLines(width / format.size).size * format.size;
}

PlacedText TextLayout::Place(const Rect& box) const {
    const float size = FittingSize(box.Size());
    // Broken anew at the chosen size, since a smaller size makes the same box wider in em.
    const Block block = BreakLines(box.width / size);
    PlacedText placed = Align(block, size, box);
    placed.overflows = !block.FitsIn(box.Size() / size);
    return placed;
}

PlacedText TextLayout::PlaceAt(Vector2 point) const {
    // A box without extent makes the spare room negative, so the text aligns around the point:
    // centred and 4 wide, it starts 2 to the left.
    return Align(BreakLines(unbounded), format.size, {point.x, point.y});
}

std::vector<float> TextLayout::CharacterOffsets() const {
    std::vector<float> offsets(characterCount + 1);
    // Each advance goes into the slot after its character, and the running sum makes places of
    // them: 10 and 12 become 0, 10, 22. Line breaks play no part.
    for (const Item& item : items)
        offsets[item.glyph.character + 1] += item.glyph.advance * format.size;
    std::partial_sum(offsets.begin(), offsets.end(), offsets.begin());
    return offsets;
}

bool TextLayout::Block::FitsIn(Vector2 room) const {
    return lines.empty() || (size.x <= room.x + slack && size.y <= room.y + slack);
}

void TextLayout::AddRun(const StyledText& text, std::size_t begin, std::size_t end,
                        const Font& font) {
    const CharacterStyle& style = text.styles[begin];
    if (text.characters[begin] == '\n') {
        items.push_back({{.character = begin}, style, Role::LineFeed});
        return;
    }

    const bool hasCells = style.cellWidth > 0;
    const auto run = std::u32string_view(text.characters).substr(begin, end - begin);
    for (ShapedGlyph glyph : font.Shape(run, hasCells ? Font::Kerning::Off : Font::Kerning::On)) {
        // A glyph without an advance, such as a combining mark, gets no cell. Others are centred:
        // an advance of .5 in a cell of .7 moves the glyph by .1.
        if (hasCells && glyph.advance > 0) {
            glyph.offset.x += (style.cellWidth - glyph.advance) / 2;
            glyph.advance = style.cellWidth;
        }
        // Shape counts from the start of the run; the lookups below need the index in the whole
        // text.
        glyph.character += begin;
        glyph.advance *= style.scale;
        glyph.offset *= style.scale;

        const char32_t character = text.characters[glyph.character];
        const Role role = IsBreakingSpace(character) ? Role::Space
                          : IsHyphen(character)      ? Role::Hyphen
                                                     : Role::Letter;
        // The style is the character's own, as colours may differ within a run.
        items.push_back({glyph, text.styles[glyph.character], role});
    }
}

bool TextLayout::MayBreakBefore(std::size_t index) const {
    const Role before = items[index - 1].role;
    // A hyphen that starts a word is a minus sign, and stays with its number.
    const bool isAfterHyphen =
        before == Role::Hyphen && index >= 2 && items[index - 2].role == Role::Letter;
    // A line feed counts too, so that BreakLines does not take the line after it for a split word.
    return before == Role::Space || before == Role::LineFeed || isAfterHyphen;
}

// A line takes its first letter whatever the width, and any number of spaces at its end.
std::size_t TextLayout::LineEnd(std::size_t begin, float width) const {
    std::optional<std::size_t> lastBreak;
    bool hasLetter = false;
    float pen = 0;
    for (std::size_t index = begin; index < items.size(); ++index) {
        const Item& item = items[index];
        if (item.role == Role::LineFeed)
            return index + 1;
        pen += item.glyph.advance;
        // Spaces widen the line but never end it, and a mark without an advance stays with its
        // letter.
        if (item.role == Role::Space || item.glyph.advance == 0)
            continue;
        // Noted before the width is tested, because the letter that no longer fits may itself
        // start the next line. With advances of 1 and width 5, "ab cde" overflows at "e" and
        // breaks before "c".
        if (hasLetter && MayBreakBefore(index))
            lastBreak = index;
        if (hasLetter && format.wrap && pen > width + slack)
            return lastBreak.value_or(index);
        hasLetter = true;
    }
    return items.size();
}

TextLayout::Line TextLayout::Measure(std::size_t begin, std::size_t end) const {
    Line line{begin, end};
    float pen = 0;
    for (std::size_t index = begin; index < end; ++index) {
        const Item& item = items[index];
        pen += item.glyph.advance;
        // Spaces at the end add nothing to the width, which alignment would otherwise show.
        if (item.role == Role::Letter || item.role == Role::Hyphen) {
            line.width = pen;
            line.scale = std::max(line.scale, item.style.scale);
        }
    }
    // A line without letters still needs a height, and takes it from its first item.
    if (line.scale == 0)
        line.scale = items[begin].style.scale;
    return line;
}

TextLayout::Block TextLayout::BreakLines(float width) const {
    Block block;
    float middle = 0;
    // Ends because LineEnd takes at least one item.
    for (std::size_t begin = 0; begin < items.size(); begin = block.lines.back().end) {
        Line line = Measure(begin, LineEnd(begin, width));
        const float half = line.scale * lineHeight / 2;
        if (block.lines.empty())
            middle = half;
        else
            middle += (block.lines.back().scale * lineHeight / 2 + half) * format.lineSpacing;
        // Puts the baseline half a capital's height below the middle, which centres capitals in
        // the line.
        line.baseline = middle + line.scale * capHeight / 2;

        // With a small lineSpacing, a small line may end above the bottom of a larger one before
        // it, hence the maximum.
        block.size = {std::max(block.size.x, line.width), std::max(block.size.y, middle + half)};
        block.splitsWord |= line.end < items.size() && !MayBreakBefore(line.end);
        block.lines.push_back(line);
    }
    return block;
}

float TextLayout::FittingSize(Vector2 room) const {
    const auto fits = [&](float size) {
        const Block block = BreakLines(room.x / size);
        return block.FitsIn(room / size) && !block.splitsWord;
    };
    const bool mayShrink = format.minSize > 0 && format.minSize < format.size;
    if (!mayShrink || fits(format.size))
        return format.size;

    // The full size is known not to fit. The smallest is returned untested if nothing larger fits,
    // and Place then reports any overflow. From 10 to 20, the first try is 15, and the next 17.5
    // if that fits.
    float small = format.minSize;
    float large = format.size;
    for (int step = 0; step < shrinkSteps; ++step) {
        const float size = (small + large) / 2;
        (fits(size) ? small : large) = size;
    }
    return small;
}

PlacedText TextLayout::Align(const Block& block, float size, const Rect& box) const {
    const Vector2 shares = SpareShares(format.alignment);
    const auto leftOf = [&](float width) { return box.x + (box.width - width) * shares.x; };
    const Vector2 extent = block.size * size;
    // The y axis points up, so the room above is taken off the box's upper edge.
    const float top = box.Max().y - (box.height - extent.y) * shares.y;

    PlacedText placed{.size = size,
                      .bounds = {leftOf(extent.x), top - extent.y, extent.x, extent.y},
                      .splitsWord = block.splitsWord};
    for (const Line& line : block.lines) {
        // Each line is aligned by its own width, not the block's.
        Vector2 pen(leftOf(line.width * size), top - line.baseline * size);
        for (std::size_t index = line.begin; index < line.end; ++index) {
            const auto& [glyph, style, role] = items[index];
            if (role == Role::Letter || role == Role::Hyphen)
                placed.glyphs.push_back({glyph.id, glyph.character, pen + glyph.offset * size,
                                         style.scale * size, style.color});
            pen.x += glyph.advance * size;
        }
    }
    return placed;
}

} // namespace Kovalt::inline Engine
