/*
 * Passes a mesh, its colour and the renderer's current material to the draw list.
 */
#include "engine/drawing/mesh_renderer.h"

#include "engine/drawing/draw_list.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void MeshRenderer::Describe(FieldTable<MeshRenderer>& table) {
    table.Field("mesh", &MeshRenderer::mesh);
    table.Field("color", &MeshRenderer::color);
}

Rect MeshRenderer::Bounds() const {
    // The mesh's own rectangle is transformed, not each vertex, so a turned mesh can get larger
    // bounds than it needs.
    return BoundsOf(BoundsOf(mesh.vertices), Object().LocalToWorld());
}

void MeshRenderer::Draw(DrawList& list, const Camera&) {
    list.Add(mesh, Object().LocalToWorld(), {.material = &CurrentMaterial(), .tint = color});
}

} // namespace Kovalt::inline Engine
