#pragma once

#include "engine/drawing/renderer.h"
#include "engine/text/text_model.h"

namespace Kovalt::inline Engine {

// A text among the sprites, sized in its object's units. It is set in the object's rectangle if
// there is one, and otherwise around its origin. It has no use for a material.
class WorldLabel final : public Renderer, public TextModel {
public:
    static void Describe(FieldTable<WorldLabel>& table);

    WorldLabel() { SetFormat({.size = 1}); }

    Color TextColor() const override { return color; }
    void SetTextColor(Color value) override { color = value; }
    Rect Bounds() const override;
    void Draw(DrawList& list, const Camera& camera) override;

private:
    std::optional<Rect> Box() const override;

    Color color = Color::white;
};

} // namespace Kovalt::inline Engine
