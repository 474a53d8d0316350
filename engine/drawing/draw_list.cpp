/*
 * Turns meshes and sprites into batches of vertices that are already placed, coloured and clipped.
 * Add copies a mesh into `staged`, works on it there step by step, and gives up as soon as nothing
 * can show; AddSprite builds a mesh and goes the same way. Begin comes first, since it stores the
 * view matrix that meshes and clips are placed with, and BeginRenderer sets the stencil use of the
 * batches added after it.
 */
#include "engine/drawing/draw_list.h"

#include "engine/drawing/clipping.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {
namespace {

constexpr Rect wholeView{-1, -1, 2, 2};

// The upper corner is held at or above the lower one, so rectangles that lie apart get a size of
// zero, not a negative one: for x from 0 to 1 and from 2 to 3, both ends come out as 2.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    return Rect::FromCorners(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

bool ShareArea(const Rect& a, const Rect& b) {
    const Rect shared = Intersection(a, b);
    return shared.width > 0 && shared.height > 0;
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

Color32 Premultiplied(Color32 base, Color tint, BlendMode blend) {
    // Colour is capped at 1 before it is multiplied by alpha, so an overbright tint cannot exceed
    // its coverage: red 2 at alpha 0.5 gives 0.5.
    const Color color = base.ToColor() * tint;
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    const auto channel = [alpha](float value) { return std::min(value, 1.f) * alpha; };
    return Color(channel(color.r), channel(color.g), channel(color.b),
                 blend == BlendMode::Additive ? 0 : alpha);
}

DrawState StateOf(const Material& material, const Texture* texture, StencilUse stencil) {
    const bool usesSecond =
        material.shading == Shading::Patterned || material.shading == Shading::Framed;
    return {material.shading, stencil, texture ? texture : material.main.texture.get(),
            usesSecond ? material.second.texture.get() : nullptr};
}

} // namespace

void DrawList::Begin(const glm::mat4& worldToView) {
    view = worldToView;
    batches.Clear();
    BeginRenderer(StencilUse::None);
}

void DrawList::Add(const Mesh& mesh, const glm::mat4& transform, const DrawStyle& style) {
    const Material& material = style.material ? *style.material : *Material::Default();
    const Color tint = style.tint * material.tint;
    if (mesh.IsEmpty() || !(tint.a > 0) || !PlaceVertices(mesh, transform))
        return;
    const Rect bounds = BoundsOf(staged.vertices);
    if (!ShareArea(bounds, VisibleArea()) || !PaintVertices(material, tint))
        return;

    TakeTriangles(mesh);
    if (!clips.empty() && !Encloses(clips.back(), bounds))
        ClipTriangles();
    if (!staged.IsEmpty())
        batches.Add(staged, Intersection(bounds, VisibleArea()),
                    StateOf(material, style.texture, stencil));
}

void DrawList::AddSprite(const Sprite& sprite, const SpritePlacement& placement,
                         const glm::mat4& transform, DrawStyle style) {
    // This has to be a mesh other than `staged`, which Add overwrites while it reads its argument.
    spriteMesh.Clear();
    AppendSprite(spriteMesh, sprite, placement);
    style.texture = sprite.texture.get();
    Add(spriteMesh, transform, style);
}

bool DrawList::IsVisible(const Rect& area, const glm::mat4& transform) const {
    return ShareArea(BoundsOf(area, view * transform), VisibleArea());
}

void DrawList::PushClip(const Rect& area, const glm::mat4& transform) {
    // An area without size becomes an empty clip that hides everything, and PopClip still finds
    // its match. BoundsOf would give it a size: 0 by 2 turned by 45 degrees comes out about 1.41
    // wide, and a negative width counts as positive.
    const bool isOpen = area.width > 0 && area.height > 0;
    clips.push_back(isOpen ? Intersection(BoundsOf(area, view * transform), VisibleArea())
                           : Rect());
}

void DrawList::PopClip() {
    if (!clips.empty())
        clips.pop_back();
}

void DrawList::BeginRenderer(StencilUse use) {
    clips.clear();
    stencil = use;
}

Rect DrawList::VisibleArea() const {
    return clips.empty() ? wholeView : clips.back();
}

// False when a position is not finite.
bool DrawList::PlaceVertices(const Mesh& mesh, const glm::mat4& transform) {
    const Vector2 right = view * transform[0];
    const Vector2 up = view * transform[1];
    const Vector2 origin = view * transform[3];
    staged.vertices = mesh.vertices;
    for (Vertex& vertex : staged.vertices) {
        vertex.position = origin + right * vertex.position.x + up * vertex.position.y;
        // The sum is infinite or NaN whenever either coordinate is, so one test covers both.
        if (!std::isfinite(vertex.position.x + vertex.position.y))
            return false;
    }
    return true;
}

// False when every vertex is transparent.
bool DrawList::PaintVertices(const Material& material, Color tint) {
    bool shows = false;
    for (Vertex& vertex : staged.vertices) {
        vertex.color = Premultiplied(vertex.color, tint, material.blend);
        vertex.uv0 = vertex.uv0 * material.main.scale + material.main.offset;
        if (material.shading == Shading::Patterned)
            vertex.uv1 = vertex.uv1 * Vector2(material.size) * material.second.scale +
                         material.second.offset;
        // The whole colour is compared, as additive light shows with an alpha of 0.
        shows = shows || vertex.color != Color32();
    }
    return shows;
}

// One or two indices left over at the end are ignored, and a triangle with an index past the
// vertices is dropped, so ClipTriangles can step by three and look up corners unchecked.
void DrawList::TakeTriangles(const Mesh& mesh) {
    staged.indices.clear();
    for (std::span rest = mesh.indices; rest.size() >= 3; rest = rest.subspan(3))
        if (std::max({rest[0], rest[1], rest[2]}) < mesh.vertices.size())
            staged.indices.insert(staged.indices.end(), rest.begin(), rest.begin() + 3);
}

void DrawList::ClipTriangles() {
    clipped.Clear();
    const std::vector<Vertex>& corners = staged.vertices;
    for (std::span rest = staged.indices; !rest.empty(); rest = rest.subspan(3))
        AppendClipped(clipped, corners[rest[0]], corners[rest[1]], corners[rest[2]], clips.back());
    // This waits for the end of the loop, since `corners` refers to `staged`.
    std::swap(staged, clipped);
}

} // namespace Kovalt::inline Engine
