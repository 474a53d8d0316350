/*
 * Builds the mesh of an image from a plain quad or from its sprite, which is fitted, tiled or
 * sliced.
 */
#include "engine/ui/image_view.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void ImageView::Describe(FieldTable<ImageView>& table) {
    table.Property("sprite", &ImageView::CurrentSprite, &ImageView::SetSprite);
    table.Property("tiled", &ImageView::IsTiled, &ImageView::SetTiled);
    table.Property("keepAspect", &ImageView::KeepsAspect, &ImageView::SetKeepsAspect);
    table.Property("detailScale", &ImageView::DetailScale, &ImageView::SetDetailScale);
}

void ImageView::FillMesh(Mesh& target) const {
    const Rect area = Area();
    // Put this way round, the test stops NaN as well as 0 and negative sizes, and the mesh stays
    // empty.
    if (!(area.width > 0 && area.height > 0))
        return;
    // Keeping the aspect goes before tiling, and then detailScale is not passed on.
    if (!sprite)
        target.AddQuad(area, {0, 0, 1, 1}, Color::white);
    else if (keepsAspect)
        AppendSprite(target, *sprite, {sprite->FittedInto(area)});
    else
        AppendSprite(target, *sprite,
                     {area, isTiled ? SpriteFill::Tiled : SpriteFill::Sliced, detailScale});
}

} // namespace Kovalt::inline Engine
