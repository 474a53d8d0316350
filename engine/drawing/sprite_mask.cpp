/*
 * Draws a mask as an ordinary sprite quad whose second coordinates carry the alpha cutoff to the
 * shader.
 */
#include "engine/drawing/sprite_mask.h"

#include "engine/drawing/draw_list.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void SpriteMask::Describe(FieldTable<SpriteMask>& table) {
    table.Field("sprite", &SpriteMask::sprite);
    table.Field("cutoff", &SpriteMask::cutoff);
}

void SpriteMask::Draw(DrawList& list) {
    if (!sprite)
        return;
    mesh.Clear();
    AppendSprite(mesh, *sprite, {sprite->LocalRect()});
    // This overwrites the position in the area that AppendSprite stored, as the marking shader
    // reads uv1.x as its threshold.
    for (Vertex& vertex : mesh.vertices)
        vertex.uv1.x = cutoff;
    list.Add(mesh, Object().LocalToWorld(), {.texture = sprite->texture.get()});
}

} // namespace Kovalt::inline Engine
