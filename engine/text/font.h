#pragma once

#include "engine/assets/asset.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {

// A glyph's number within its font.
using GlyphId = std::uint32_t;

// A glyph that was chosen for a character, and the room it takes next to its neighbours.
struct ShapedGlyph {
    GlyphId id = 0;
    // The index of its character, or of the first of those that it joins.
    std::size_t character = 0;
    float advance = 0;
    Vector2 offset;
};

// A straight piece of a closed contour.
struct ContourEdge {
    Vector2 from;
    Vector2 to;
};

// A scalable typeface, named by its file in fonts/. All its lengths are in em: fractions of the
// font size.
class Font : public Asset {
public:
    enum class Kerning { On, Off };

    // Takes the bytes of an OpenType or TrueType file. Raises FormatError.
    explicit Font(std::string bytes);
    ~Font() override;

    // The font of texts that name none: Regular. Null when the package has none that works.
    static std::shared_ptr<const Font> Default();

    float CapHeight() const { return capHeight; }
    // From left to right, without ligatures. A character that it lacks becomes a question mark.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, Kerning kerning = Kerning::On) const;
    // The glyph's contours around its origin, nowhere further than `tolerance` from the true
    // curves. They may overlap. A space has none, and neither has a damaged glyph.
    std::vector<ContourEdge> Contours(GlyphId glyph, float tolerance) const;

private:
    struct Faces;

    std::unique_ptr<Faces> faces;
    float capHeight = .7f;
};

} // namespace Kovalt::inline Engine
