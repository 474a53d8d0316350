#pragma once

#include <optional>

namespace Kovalt::inline Engine {

class SceneObject;

// Its values index a vector.
enum LayoutAxis : int { WidthAxis, HeightAxis };

// The room that something asks of a layout along one axis.
struct LayoutSize {
    float minimum = 0;
    float preferred = 0;
    // Its weight in the sharing of room that is left over.
    float flexible = 0;
};

// A component whose content has a size of its own, such as a text. It calls Layout::MarkDirty
// whenever that size may have changed, other than by a change of its rectangle.
class LayoutContent {
public:
    virtual ~LayoutContent() = default;

    // Widths are settled first, so a height may depend on the width of the object's rectangle.
    virtual LayoutSize Measure(LayoutAxis axis) const = 0;
};

// A component that sizes or places rectangles: its own or those of its object's children.
class LayoutRule {
public:
    virtual ~LayoutRule() = default;

    virtual void ArrangeSelf(LayoutAxis) {}
    virtual void ArrangeChildren(LayoutAxis) {}
};

// Keeps layouts up to date. Nothing is measured or moved until something has changed.
namespace Layout {

// What the enabled components of an object ask for; nothing when none of them has a say.
std::optional<LayoutSize> Measure(const SceneObject& object, LayoutAxis axis);

// Has the layouts that depend on the object rebuilt before the next drawing. It is cheap.
void MarkDirty(SceneObject& object);
// Rebuilds all that is dirty. The frame does so before drawing; call it to read sizes sooner.
void Rebuild();

} // namespace Layout
} // namespace Kovalt::inline Engine
