/*
 * Ties a text to a scene object, whose rectangle gives the box and whose transform carries the
 * placed text into the world.
 */
#include "engine/text/world_label.h"

#include "engine/scene/rect_transform.h"
#include "engine/text/text_fields.h"

namespace Kovalt::inline Engine {

void WorldLabel::Describe(FieldTable<WorldLabel>& table) {
    table.Field("color", &WorldLabel::color);
    DescribeText(table);
}

Rect WorldLabel::Bounds() const {
    return BoundsOf(Placed().bounds, Object().LocalToWorld());
}

void WorldLabel::Draw(DrawList& list, const Camera&) {
    // With opacity 1, only the alpha of the label's colour fades it.
    DrawText(list, Object().LocalToWorld(), 1);
}

std::optional<Rect> WorldLabel::Box() const {
    const RectTransform* const rectangle = Object().Rectangle();
    return rectangle ? std::optional(rectangle->LocalRect()) : std::nullopt;
}

} // namespace Kovalt::inline Engine
