/*
 * Turns a placed sprite into quads by cutting each axis into strips on its own and then crossing
 * the columns with the rows. A strip pairs a stretch of the area with the stretch of the sprite
 * shown there, both as fractions. The corners are turned into positions and texture coordinates
 * only at the end.
 */
#include "engine/drawing/sprite_mesh.h"

#include <algorithm>
#include <array>

namespace Kovalt::inline Engine {
namespace {

// Where more would be needed along one axis, the tiles grow.
constexpr int maxTiles = 64;

// One axis of a placed sprite, cut into strips. All values are fractions.
class Strips {
public:
    struct Strip {
        float areaFrom;
        float areaTo;
        float spriteFrom;
        float spriteTo;
    };

    Strips(const Sprite& sprite, const SpritePlacement& placement, int axis) {
        // The share of the area that the sprite takes at its own size. A sprite 30 wide in an area
        // 60 wide gives 0.5.
        const float natural =
            sprite.Size()[axis] * placement.detailScale / placement.area.Size()[axis];
        if (placement.fill == SpriteFill::Stretched || !(natural > 0)) {
            Add({0, 1, 0, 1});
            return;
        }
        const float pixels = Vector2(sprite.rect.width, sprite.rect.height)[axis];
        // The border is stored as left, bottom, right, top, so the far side of an axis lies two
        // places on.
        const float low = sprite.border[axis] / pixels;
        const float high = sprite.border[axis + 2] / pixels;
        // With borders of 10 on that sprite of 30 pixels, low and high are 1/3 each. In an area 15
        // wide natural is 2, but the scale stops at 1.5, where the borders meet in the middle.
        const float scale = low + high > 0 ? std::min(natural, 1 / (low + high)) : natural;
        const Strip middle{low * scale, 1 - high * scale, low, 1 - high};

        Add({0, middle.areaFrom, 0, low});
        if (placement.fill == SpriteFill::Tiled)
            AddTiles(middle, (1 - high - low) * natural);
        else
            Add(middle);
        Add({middle.areaTo, 1, middle.spriteTo, 1});
    }

    std::span<const Strip> All() const { return {strips.data(), count}; }

private:
    void Add(const Strip& strip) {
        // Drops empty strips, such as a missing border or a middle that the borders have squeezed
        // out.
        if (strip.areaTo > strip.areaFrom)
            strips[count++] = strip;
    }

    void AddTiles(const Strip& middle, float tile) {
        // Also keeps the tile above 0 when the borders take up the whole sprite, as the division
        // below needs.
        tile = std::max(tile, (middle.areaTo - middle.areaFrom) / maxTiles);
        float from = middle.areaFrom;
        for (int i = 0; i < maxTiles && from < middle.areaTo; ++i) {
            const float to = std::min(from + tile, middle.areaTo);
            // The last tile is cut, not squeezed: with tiles of 0.25 and 0.1 left, it shows 40
            // percent of the middle.
            const float shown = (middle.spriteTo - middle.spriteFrom) * (to - from) / tile;
            Add({from, to, middle.spriteFrom, middle.spriteFrom + shown});
            from = to;
        }
    }

    // Room for the tiles and a border at either end.
    std::array<Strip, maxTiles + 2> strips;
    std::size_t count = 0;
};

} // namespace

void AppendSprite(Mesh& mesh, const Sprite& sprite, const SpritePlacement& placement) {
    const Rect& area = placement.area;
    // Strips divides by the area's size, so an empty area has to stop here.
    if (!sprite.texture || !(area.width > 0 && area.height > 0))
        return;

    const Rect uv = sprite.texture->CoordinatesOf(sprite.rect);
    const auto corner = [&](Vector2 inArea, Vector2 inSprite) {
        return Vertex{.position = area.Min() + area.Size() * inArea,
                      .uv0 = uv.Min() + uv.Size() * inSprite,
                      .uv1 = inArea};
    };
    const Strips columns(sprite, placement, 0);
    const Strips rows(sprite, placement, 1);
    for (const auto& y : rows.All())
        for (const auto& x : columns.All())
            mesh.AddQuad(corner({x.areaFrom, y.areaFrom}, {x.spriteFrom, y.spriteFrom}),
                         corner({x.areaTo, y.areaFrom}, {x.spriteTo, y.spriteFrom}),
                         corner({x.areaTo, y.areaTo}, {x.spriteTo, y.spriteTo}),
                         corner({x.areaFrom, y.areaTo}, {x.spriteFrom, y.spriteTo}));
}

} // namespace Kovalt::inline Engine
