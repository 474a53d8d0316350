/*
 * Each stage is built on demand from the one before: Shaped makes the layout, Placed sets it in
 * the current box, and DrawText turns that into a mesh. Setters drop only what they outdate.
 */
#include "engine/text/text_model.h"

#include "engine/drawing/draw_list.h"

#include <utility>

namespace Kovalt::inline Engine {

void TextModel::SetAlignment(TextAlignment alignment) {
    TextFormat aligned = format;
    aligned.alignment = alignment;
    SetFormat(aligned);
}

void TextModel::SetLook(const TextLook& value) {
    if (look != value)
        mesh.reset();
    look = value;
}

const PlacedText& TextModel::Placed() const {
    const std::optional<Rect> box = Box();
    // Change clears the layout and the placement but not the mesh, which is dropped here. So
    // DrawText has to call Placed before it tests the mesh.
    if (!placed || placedBox != box) {
        placed = box ? Shaped().Place(*box) : Shaped().PlaceAt({});
        placedBox = box;
        mesh.reset();
    }
    return *placed;
}

TextLayout TextModel::LayoutOf(const StyledText& other) const {
    return {other, FontInUse().get(), format};
}

void TextModel::DrawText(DrawList& list, const glm::mat4& transform, float opacity) {
    Color color = TextColor();
    // The mesh is compared and built with alpha 1, so a fade doesn't rebuild it.
    const float alpha = std::exchange(color.a, 1.f) * opacity;
    // Negated so that a NaN alpha returns too.
    if (!(alpha > 0))
        return;

    // Accents, outlines and shadows reach out of the lines.
    const PlacedText& letters = Placed();
    const Rect& lines = letters.bounds;
    const Rect reach = Rect::FromCorners(lines.Min() - lines.height, lines.Max() + lines.height);
    if (!list.IsVisible(reach, transform))
        return;

    if (!mesh || meshColor != color) {
        mesh.emplace(letters, FontInUse(), color, look);
        meshColor = color;
    }
    mesh->Draw(list, transform, alpha);
}

const TextLayout& TextModel::Shaped() const {
    if (!shaped)
        shaped = LayoutOf(isRichText ? StyledText::FromMarkup(text, format.size)
                                     : StyledText::FromPlain(text));
    return *shaped;
}

} // namespace Kovalt::inline Engine
