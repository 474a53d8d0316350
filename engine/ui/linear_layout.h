#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"

#include <vector>

namespace Kovalt::inline Engine {

class RectTransform;

// Lines up the rectangles of its active children, and asks for the room that they need together.
//
// Each child gets its preferred size. Room that is left goes to the flexible ones; when room is
// short, all give way towards their minimum. A child that asks for nothing keeps its own size.
class LinearLayout : public Component, public LayoutContent, public LayoutRule {
public:
    static void Describe(FieldTable<LinearLayout>& table);

    // Left, bottom, right, top.
    Vector4 Padding() const { return padding; }
    void SetPadding(Vector4 value) { Set(padding, value); }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Set(spacing, value); }
    // Where children lie that do not fill the room: (0, 0) is the lower left, (1, 1) upper right.
    Vector2 Alignment() const { return alignment; }
    void SetAlignment(Vector2 value) { Set(alignment, value); }
    // Whether every child fills the room across the line.
    bool Stretches() const { return stretches; }
    void SetStretches(bool value) { Set(stretches, value); }

    LayoutSize Measure(LayoutAxis axis) const override;
    void ArrangeChildren(LayoutAxis axis) override;

protected:
    LinearLayout(LayoutAxis along, Vector2 alignment, bool stretches)
        : along(along), alignment(alignment), stretches(stretches) {}

private:
    struct Member {
        RectTransform* rectangle;
        LayoutSize size;
    };

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void OnRectResized() override { MarkDirty(); }
    void OnChildrenChanged() override { MarkDirty(); }
    void OnChildResized() override { MarkDirty(); }

    void MarkDirty() { Layout::MarkDirty(Object()); }
    template <class T>
    void Set(T& field, T value) {
        if (std::exchange(field, value) != value)
            MarkDirty();
    }

    std::vector<Member> Members(LayoutAxis axis) const;
    LayoutSize Total(const std::vector<Member>& members, LayoutAxis axis) const;
    float PaddingOn(LayoutAxis axis) const { return padding[axis] + padding[axis + 2]; }
    float Lead(LayoutAxis axis, float spare) const;

    LayoutAxis along;
    Vector4 padding;
    float spacing = 0;
    Vector2 alignment;
    bool stretches;
};

// A column, from the top down. Its children are as wide as it is.
class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(HeightAxis, {.5f, 1}, true) {}
};

// A row, from left to right, with its children in the middle.
class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(WidthAxis, {.5f, .5f}, false) {}
};

} // namespace Kovalt::inline Engine
