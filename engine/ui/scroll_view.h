#pragma once

#include "engine/scene/method_call.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace Kovalt::inline Engine {

// Moves its first child, the content, through its rectangle along one axis. It glides on after a
// drag and springs back from beyond its ends, in unscaled time. Each time it is switched on, it
// shows the start of the content.
class ScrollView final : public Component, public DragHandler, public WheelHandler {
public:
    static void Describe(FieldTable<ScrollView>& table);

    // How far the content's top or left edge lies beyond the view's.
    float Offset() const { return offset; }
    // The offset at the end; 0 for content that fits, which cannot be dragged.
    float MaxOffset() const;
    // These stop any glide, and stay within the ends. The first raises onScrolled.
    void SetOffset(float value);
    void SetOffsetSilently(float value);

    bool isHorizontal = false;
    // The distance of one notch of the wheel.
    float wheelStep = 120;
    // Raised with the offset whenever that changes.
    UIEvent<float> onScrolled;

private:
    void OnEnable() override;
    void LateUpdate() override;
    void OnRectResized() override { Refit(); }
    void OnChildResized() override { Refit(); }
    void OnChildrenChanged() override { Refit(); }
    DragStart OnGrab(const PointerEvent&) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    LayoutAxis ScrollAxis() const { return isHorizontal ? WidthAxis : HeightAxis; }
    // Null unless both the view and the content have a rectangle.
    RectTransform* Content() const;
    float Clamped(float value) const;
    float Reach() const;
    float Along(const PointerEvent& event, Vector2 screenPoint) const;
    void Glide(float seconds);
    void Refit();
    void MoveTo(float value);
    void PlaceContent();

    float offset = 0;
    float velocity = 0;
    bool isDragged = false;
    // Where the drag would have taken the offset, were there no ends.
    float pulledOffset = 0;
    float offsetLastFrame = 0;
};

} // namespace Kovalt::inline Engine
