/*
 * Draws a graphic from a mesh that it keeps from one drawing to the next.
 */
#include "engine/ui/graphic.h"

#include "engine/drawing/draw_list.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"

namespace Kovalt::inline Engine {

void Graphic::Describe(FieldTable<Graphic>& table) {
    table.Field("color", &Graphic::color);
    table.Field("material", &Graphic::material);
    table.Field("takesPointers", &Graphic::takesPointers);
}

Rect Graphic::Area() const {
    const RectTransform* const rectangle = Object().Rectangle();
    return rectangle ? rectangle->LocalRect() : Rect();
}

void Graphic::Draw(DrawList& list, float opacity) {
    // An empty filledArea differs from any area, so the first drawing fills the mesh, as does the
    // one after SetMeshDirty. Colour and opacity travel in the tint and need no refill.
    if (filledArea != Area()) {
        filledArea = Area();
        mesh.Clear();
        FillMesh(mesh);
    }
    list.Add(mesh, Object().LocalToWorld(),
             {.material = material.get(), .texture = MainTexture(), .tint = Tint(opacity)});
}

} // namespace Kovalt::inline Engine
