#include "framework/shapes/shape_2d_behaviour.h"

#include "engine/app/application.h"
#include "engine/drawing/draw_list.h"
#include "engine/scene/scene_object.h"

namespace Kovalt::inline Shapes {

void Shape2DBehaviour::SetMaterial(std::shared_ptr<const Material> material) {
    if (material == SharedMaterial())
        return;
    ReplaceSharedMaterial(std::move(material));
    SetDirty();
}

void Shape2DBehaviour::RebuildImmediate() {
    // First, so that a build that raises is not tried again in every frame.
    isDirty = false;
    if (!IsEnabled())
        return;
    builder.Clear();
    FillMesh(builder);
    builder.Build();
    // A build may have tidied the shape's settings through their setters.
    isDirty = false;
}

void Shape2DBehaviour::Clear() {
    builder.Clear();
    isDirty = false;
}

Rect Shape2DBehaviour::Bounds() const {
    return BoundsOf(BoundsOf(BuiltMesh().vertices), Object().LocalToWorld());
}

void Shape2DBehaviour::Draw(DrawList& list, const Camera&) {
    list.Add(BuiltMesh(), Object().LocalToWorld(), {.material = &CurrentMaterial()});
}

void Shape2DBehaviour::OnEnable() {
    // Not in Update: routines run after that, and a line that one of them clears and fills again
    // would be missing from the frame's picture.
    beforeDraw = Application::Instance().onBeforeDraw.Subscribe([this] {
        if (isDirty)
            RebuildImmediate();
    });
    RebuildImmediate();
}

} // namespace Kovalt::inline Shapes
