/*
 * Measures an interface rectangle and its place within the canvas above it. The results are copies
 * that UpdateParameters takes; they do not follow the object by themselves, and each keeps its
 * former value when the canvas or rectangle it comes from is missing.
 */
#include "game/presentation/ui_area_rect.h"

#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace KMatchThree::inline Core {

void UIAreaRect::Describe(FieldTable<UIAreaRect>& table) {
    table.Field("hideImage", &UIAreaRect::hideImage);
    table.Property(
        "camSizeRange",
        [](const UIAreaRect& area) {
            return Vector2(area.camSizeRange.min, area.camSizeRange.max);
        },
        [](UIAreaRect& area, Vector2 range) { area.camSizeRange = FloatRange(range.x, range.y); });
    table.Field("onChanged", &UIAreaRect::onChanged);
}

void UIAreaRect::OnRegister() {
    UIBehaviour::OnRegister();
    if (!hideImage)
        return;
    // Only the picture is disabled; the object stays as it is, so its rectangle can still be
    // measured.
    if (const Handle<Graphic> image = Object().GetComponent<Graphic>())
        image->SetEnabled(false);
}

void UIAreaRect::UpdateParameters() {
    SceneObject* const parent = Object().Parent();
    // The search starts at the parent, so a canvas on this very object is not taken.
    if (const Handle<Canvas> canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr) {
        SceneObject& screen = canvas->Object();
        // Going through the world position makes the result independent of how many objects lie
        // between.
        const Vector3 local = screen.InverseTransformPoint(Object().Position());
        position = {local.x, local.y};
        if (const RectTransform* const rectangle = screen.Rectangle())
            screenSize = rectangle->Size();
    }
    if (const RectTransform* const rectangle = Object().Rectangle())
        size = rectangle->Size();
}

} // namespace KMatchThree::inline Core
