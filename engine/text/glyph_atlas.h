#pragma once

#include "engine/drawing/texture.h"
#include "engine/text/font.h"

#include <map>

namespace Kovalt::inline Engine {

// Where a glyph's distance field is kept.
struct AtlasGlyph {
    // Null for a glyph that shows nothing.
    const Texture* page = nullptr;
    Rect coordinates;
    // What those coordinates cover and what the shape itself does, in em from the glyph's origin.
    Rect area;
    Rect ink;
};

// The distance fields of the glyphs that have been drawn, of all fonts together so that their texts
// share draw calls. One field serves every size, so nothing is ever thrown out: a full page is
// followed by another, and the fonts themselves bound their number.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();

    static GlyphAtlas& Instance();

    // Makes the field on the first request.
    const AtlasGlyph& Get(const std::shared_ptr<const Font>& font, GlyphId glyph);
    std::size_t PageCount() const { return pages.size(); }

private:
    class Page;

    AtlasGlyph Add(const Font& font, GlyphId glyph);

    std::vector<std::unique_ptr<Page>> pages;
    std::map<std::pair<std::shared_ptr<const Font>, GlyphId>, AtlasGlyph> glyphs;
};

} // namespace Kovalt::inline Engine
