#pragma once

#include "engine/scene/field_codec.h"
#include "engine/ui/layout.h"

namespace Kovalt::inline Engine {

// Gives its rectangle the size that its content prefers: the height, unless told otherwise. It is
// for rectangles that no layout places.
class SizeFitter final : public Component, public LayoutRule {
public:
    static void Describe(FieldTable<SizeFitter>& table);

    bool Fits(LayoutAxis axis) const { return fits[axis]; }
    void SetFits(LayoutAxis axis, bool value);

    void ArrangeSelf(LayoutAxis axis) override;

private:
    void OnEnable() override { Layout::MarkDirty(Object()); }
    void OnRectResized() override { Layout::MarkDirty(Object()); }

    bool fits[2] = {false, true};
};

// Asks a layout for the height of its object's first child, but can do with less. It makes a list
// scroll only when the room runs out.
class ScrollFitter final : public Component, public LayoutContent {
public:
    LayoutSize Measure(LayoutAxis axis) const override;

private:
    void OnEnable() override { Layout::MarkDirty(Object()); }
    void OnChildResized() override { Layout::MarkDirty(Object()); }
};

enum class AspectFit { Cover, Contain };

// Keeps its rectangle in one shape, and just large enough to cover its parent or just small enough
// to fit inside. Its pivot tells which part stays in view.
class AspectFitter final : public Component {
public:
    static void Describe(FieldTable<AspectFitter>& table);

    // Width over height.
    float Ratio() const { return ratio; }
    void SetRatio(float value);
    AspectFit Fit() const { return fit; }
    void SetFit(AspectFit value);

private:
    void OnEnable() override { Apply(); }
    void OnRectResized() override { Apply(); }

    void Apply();

    float ratio = 1;
    AspectFit fit = AspectFit::Cover;
    bool isApplying = false;
};

} // namespace Kovalt::inline Engine
