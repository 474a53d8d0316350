#include "engine/text/glyph_atlas.h"

#include "engine/core/global.h"
#include "engine/text/distance_field.h"

#include <stb_rect_pack.h>

#include <array>
#include <optional>

namespace Kovalt::inline Engine {
namespace {

// Room for some 180 glyphs, and far more than the largest field needs.
constexpr int pageSize = 1024;
// In em: a seventh of a pixel on a letter of 300.
constexpr float curveTolerance = .0005f;

} // namespace

// A texture, and what is still free on it. The packer points into itself, so a page cannot move.
class GlyphAtlas::Page {
public:
    Page() { stbrp_init_target(&packer, pageSize, pageSize, skyline.data(), pageSize); }

    std::optional<AtlasGlyph> TryAdd(const DistanceField& field) {
        stbrp_rect cell{.w = field.width, .h = field.height};
        if (!stbrp_pack_rects(&packer, &cell, 1))
            return std::nullopt;
        const PixelRect place{cell.x, cell.y, field.width, field.height};
        texture->Write(place, field.levels);
        return AtlasGlyph{texture.get(), texture->CoordinatesOf(place), field.area, field.ink};
    }

private:
    std::shared_ptr<Texture> texture = Texture::SingleChannel(pageSize, pageSize);
    stbrp_context packer{};
    std::array<stbrp_node, pageSize> skyline{};
};

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Instance() {
    return Global<GlyphAtlas>();
}

const AtlasGlyph& GlyphAtlas::Get(const std::shared_ptr<const Font>& font, GlyphId glyph) {
    const auto [entry, isNew] = glyphs.try_emplace({font, glyph});
    if (isNew)
        entry->second = Add(*font, glyph);
    return entry->second;
}

AtlasGlyph GlyphAtlas::Add(const Font& font, GlyphId glyph) {
    const DistanceField field = DistanceField::Of(font.Contours(glyph, curveTolerance));
    if (field.levels.empty())
        return {};
    if (!pages.empty())
        if (const auto added = pages.back()->TryAdd(field))
            return *added;
    return pages.emplace_back(std::make_unique<Page>())->TryAdd(field).value();
}

} // namespace Kovalt::inline Engine
