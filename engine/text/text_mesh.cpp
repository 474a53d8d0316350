#include "engine/text/text_mesh.h"

#include "engine/core/global.h"
#include "engine/drawing/draw_list.h"
#include "engine/math/scalar.h"
#include "engine/text/distance_field.h"
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// The room in em that a quad leaves for the soft edge: half a pixel of a letter of eight.
constexpr float edgeRoom = DistanceField::reachOutside - TextLook::widestOutline;

struct GlyphMaterial {
    GlyphMaterial() { material.shading = Shading::DistanceField; }

    Material material;
};

// One coat of paint on a glyph, in em.
struct Coat {
    Color color;
    float growth = 0;
    Vector2 offset;
    // How much whiter it gets for each em above the baseline.
    float whitening = 0;
};

// The quad is no larger than the paint, because every pixel of it has to be shaded.
void AddGlyph(Mesh& mesh, const PlacedGlyph& glyph, const AtlasGlyph& field, const Coat& coat) {
    const auto corner = [&](float x, float y) {
        const Vector2 point(x, y);
        const Vector2 share = (point - field.area.Min()) / field.area.Size();
        const float whiteness = std::clamp(y * coat.whitening, 0.f, 1.f);
        return Vertex{.position = glyph.origin + (point + coat.offset) * glyph.size,
                      .color = Color::Lerp(coat.color, {1, 1, 1, coat.color.a}, whiteness),
                      .uv0 = field.coordinates.Min() + share * field.coordinates.Size(),
                      .uv1 = {DistanceField::LevelAt(coat.growth), DistanceField::levelsPerTexel}};
    };
    const Vector2 min = field.ink.Min() - (coat.growth + edgeRoom);
    const Vector2 max = field.ink.Max() + (coat.growth + edgeRoom);
    mesh.AddQuad(corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y),
                 corner(max.x, min.y));
}

} // namespace

TextMesh::TextMesh(const PlacedText& text, const std::shared_ptr<const Font>& font, Color color,
                   const TextLook& look) {
    const float outline = Confine(look.outline, 0, TextLook::widestOutline);
    const Color shadowColor =
        look.shadowColor == Color::clear ? look.outlineColor : look.shadowColor;
    color.a = 1;

    for (const PlacedGlyph& glyph : text.glyphs) {
        const AtlasGlyph& field = GlyphAtlas::Instance().Get(font, glyph.id);
        if (!field.page)
            continue;
        const Color face = glyph.color.value_or(color);
        const Color fade(1, 1, 1, face.a);
        const auto paint = [&](Layer layer, const Coat& coat) {
            AddGlyph(MeshOf(layer, field.page), glyph, field, coat);
        };
        if (look.shadow != Vector2())
            paint(Layer::Shadow, {shadowColor * fade, outline, look.shadow});
        if (outline > 0)
            paint(Layer::Outline, {look.outlineColor * fade, outline});
        paint(Layer::Face, {.color = face, .whitening = look.sheen / font->CapHeight()});
    }
    std::ranges::stable_sort(parts, {}, &Part::layer);
}

void TextMesh::Draw(DrawList& list, const glm::mat4& transform, float alpha) const {
    const Material& material = Global<GlyphMaterial>().material;
    for (const Part& part : parts) {
        // What lies behind a fading face shows through and muddies it, unless it fades faster.
        const float opacity = part.layer == Layer::Face ? alpha : alpha * alpha * alpha;
        list.Add(part.mesh, transform, {&material, part.page, {1, 1, 1, opacity}});
    }
}

Mesh& TextMesh::MeshOf(Layer layer, const Texture* page) {
    for (Part& part : parts)
        if (part.layer == layer && part.page == page)
            return part.mesh;
    return parts.emplace_back(layer, page).mesh;
}

} // namespace Kovalt::inline Engine
