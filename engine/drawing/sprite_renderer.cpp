/*
 * Places one sprite in the world: Area picks the rectangle in the object's own space, and
 * Placement gives the matrix that carries it out, mirrored where asked. Bounds and Draw both
 * combine these two, so what is reported matches what is drawn. Area reads the sprite without a
 * check, so its callers test for one first.
 */
#include "engine/drawing/sprite_renderer.h"

#include "engine/drawing/draw_list.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"

namespace Kovalt::inline Engine {

static EnumNameList<SpriteSizing> EnumNames(SpriteSizing) {
    return {{"own", SpriteSizing::Own},
            {"rectangle", SpriteSizing::Rectangle},
            {"inside rectangle", SpriteSizing::InsideRectangle}};
}

static EnumNameList<SpriteFill> EnumNames(SpriteFill) {
    return {{"stretched", SpriteFill::Stretched},
            {"sliced", SpriteFill::Sliced},
            {"tiled", SpriteFill::Tiled}};
}

void SpriteRenderer::Describe(FieldTable<SpriteRenderer>& table) {
    table.Field("sprite", &SpriteRenderer::sprite);
    table.Field("color", &SpriteRenderer::color);
    table.Field("flipX", &SpriteRenderer::flipX);
    table.Field("flipY", &SpriteRenderer::flipY);
    table.Field("sizing", &SpriteRenderer::sizing);
    table.Field("size", &SpriteRenderer::size);
    table.Field("fill", &SpriteRenderer::fill);
}

Rect SpriteRenderer::Bounds() const {
    // Without a sprite this is an empty rectangle put through the object's matrix.
    return BoundsOf(sprite ? Area() : Rect(), Placement());
}

void SpriteRenderer::Draw(DrawList& list, const Camera&) {
    if (sprite)
        list.AddSprite(*sprite, {Area(), fill}, Placement(),
                       {.material = &CurrentMaterial(), .tint = color});
}

Rect SpriteRenderer::Area() const {
    const RectTransform* const rectangle = Object().Rectangle();
    if (rectangle && sizing == SpriteSizing::Rectangle)
        return rectangle->LocalRect();
    if (rectangle && sizing == SpriteSizing::InsideRectangle)
        return sprite->FittedInto(rectangle->LocalRect());
    const Vector2 own = sprite->Size();
    // Each axis falls back separately: a sprite of 2 by 1 with a `size` of (0, 3) covers 2 by 3.
    return sprite->RectOfSize({size.x == 0 ? own.x : size.x, size.y == 0 ? own.y : size.y});
}

glm::mat4 SpriteRenderer::Placement() const {
    glm::mat4 placement = Object().LocalToWorld();
    // Negating a column of the matrix flips that local axis before the object's rotation applies.
    // The translation is in the last column and stays, so the object's position does not move.
    if (flipX)
        placement[0] = -placement[0];
    if (flipY)
        placement[1] = -placement[1];
    return placement;
}

} // namespace Kovalt::inline Engine
