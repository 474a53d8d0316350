#pragma once

#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"

#include <array>

namespace Kovalt::inline Engine {

// A rectangle anchored in that of its object's parent, which keeps the object's position.
//
// The anchors are fractions of the parent's rectangle (of a point, when the parent has none). The
// size is the span between them plus SizeDelta, and the object stands at the pivot. Every change
// takes effect at once, also on the rectangles below.
class RectTransform final : public Component {
public:
    static void Describe(FieldTable<RectTransform>& table);

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 anchor) { Set(anchorMin, anchor); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 anchor) { Set(anchorMax, anchor); }
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { Set(pivot, value); }
    // The pivot's distance from the point that divides the anchors as it divides the rectangle.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { Set(anchoredPosition, position); }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 delta) { Set(sizeDelta, delta); }

    // The lower left corner from AnchorMin, and the upper right one from AnchorMax.
    Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    Vector2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return rect.Size(); }
    // Gives it this size under its present anchors.
    void SetSize(Vector2 size) { SetSizeDelta(size - AnchorSpan().Size()); }

    // The anchors in the parent's coordinates.
    Rect AnchorSpan() const;
    // In the object's own coordinates.
    const Rect& LocalRect() const { return rect; }
    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

private:
    friend class SceneObject;

    void OnAttached() override;

    Vector2 AnchorPoint() const;
    void Set(Vector2& field, Vector2 value);
    void Apply();
    // The object was moved directly.
    void FollowObject();

    Vector2 anchorMin{.5f};
    Vector2 anchorMax{.5f};
    Vector2 pivot{.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect rect;
};

} // namespace Kovalt::inline Engine
