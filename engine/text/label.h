#pragma once

#include "engine/text/text_model.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Kovalt::inline Engine {

// A text on a canvas, set in the rectangle of its object. Pointers go through it unless it is told
// to take them, and it has no use for a material.
class Label final : public Graphic, public TextModel, public LayoutContent {
public:
    static void Describe(FieldTable<Label>& table);

    Label() { takesPointers = false; }

    Color TextColor() const override { return color; }
    void SetTextColor(Color value) override { color = value; }
    LayoutSize Measure(LayoutAxis axis) const override;
    void Draw(DrawList& list, float opacity) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::optional<Rect> Box() const override;
    void OnPreferredSizeChanged() override;
};

} // namespace Kovalt::inline Engine
