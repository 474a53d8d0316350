/*
 * Scrolls the first child by one number, `offset`, from which PlaceContent derives the child's
 * position. Dragging, the wheel, gliding and resizing all change it through MoveTo, which also
 * raises onScrolled. While a drag lasts, LateUpdate only measures the speed; afterwards Glide uses
 * that speed to coast or to spring back, until the content rests within its ends.
 */
#include "engine/ui/scroll_view.h"

#include "engine/app/frame_time.h"
#include "engine/math/scalar.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {
namespace {

// Rates, per second: of a glide slowing down, of the spring at the ends, and of a drag's speed
// forgetting its past.
constexpr float friction = 3;
constexpr float springRate = 14;
constexpr float speedSmoothing = 30;
// Slower than this, and nearer than this to its end, the content comes to rest.
constexpr float restSpeed = 8;
constexpr float restDistance = .5f;

// The content gives less and less to a pull beyond its end, and never as much as `reach`.
float Stretch(float pull, float reach) {
    // With a reach of 200, a pull of 100 gives 100 * 200 / 300, about 67.
    return pull * reach / (reach + std::abs(pull));
}

float PullFor(float stretch, float reach) {
    // The inverse of Stretch: about 67 gives 100 again. The lower bound on the divisor keeps a
    // stretch at or beyond the reach from dividing by zero or turning the sign.
    return stretch * reach / std::max(reach - std::abs(stretch), reach / 100);
}

} // namespace

void ScrollView::Describe(FieldTable<ScrollView>& table) {
    table.Field("horizontal", &ScrollView::isHorizontal);
    table.Field("wheelStep", &ScrollView::wheelStep);
    table.Field("onScrolled", &ScrollView::onScrolled);
}

float ScrollView::MaxOffset() const {
    const RectTransform* const content = Content();
    const Vector2 excess = content ? content->Size() - Object().Rectangle()->Size() : Vector2(0);
    return std::max(0.f, excess[ScrollAxis()]);
}

void ScrollView::SetOffset(float value) {
    velocity = 0;
    MoveTo(Clamped(value));
}

void ScrollView::SetOffsetSilently(float value) {
    velocity = 0;
    offset = Clamped(value);
    PlaceContent();
}

void ScrollView::OnEnable() {
    isDragged = false;
    SetOffsetSilently(0);
}

void ScrollView::LateUpdate() {
    const float seconds = FrameTime::UnscaledDelta();
    // The speed below is divided by this time.
    if (seconds == 0)
        return;
    if (isDragged) {
        const float speed = (offset - std::exchange(offsetLastFrame, offset)) / seconds;
        // Blends the new speed with the old one by elapsed time. At 60 frames per second exp(-.5),
        // about 61%, of the old speed remains.
        velocity = std::lerp(speed, velocity, std::exp(-speedSmoothing * seconds));
    } else if (velocity != 0 || offset != Clamped(offset)) {
        Glide(seconds);
    }
}

DragStart ScrollView::OnGrab(const PointerEvent&) {
    // Merely pressing on gliding content stops it, even if no drag follows.
    velocity = 0;
    return MaxOffset() > 0 ? DragStart::PastThreshold : DragStart::Never;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    isDragged = true;
    offsetLastFrame = offset;
    // If the content is caught while beyond an end, its stretch is turned back into the pull
    // behind it, so that the first OnDrag does not make it jump.
    pulledOffset = Clamped(offset) + PullFor(offset - Clamped(offset), Reach());
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!isDragged)
        return;
    pulledOffset += Along(event, event.position) - Along(event, event.position - event.delta);
    const float inside = Clamped(pulledOffset);
    MoveTo(inside + Stretch(pulledOffset - inside, Reach()));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    isDragged = false;
    // Otherwise the measured velocity stays, and Glide carries on from it.
    if (event.canceled)
        velocity = 0;
}

void ScrollView::OnWheel(const PointerEvent& event) {
    if (!isDragged)
        SetOffset(offset - event.wheel * wheelStep);
}

RectTransform* ScrollView::Content() const {
    const SceneObject& own = Object();
    return own.Rectangle() && own.ChildCount() > 0 ? own.Child(0).Rectangle() : nullptr;
}

float ScrollView::Clamped(float value) const {
    return Confine(value, 0, MaxOffset());
}

float ScrollView::Reach() const {
    return Content() ? std::max(1.f, Object().Rectangle()->Size()[ScrollAxis()] / 3) : 1;
}

// A screen point's place along the axis, growing as the offset does.
float ScrollView::Along(const PointerEvent& event, Vector2 screenPoint) const {
    const Vector2 local = event.ToLocal(Object(), screenPoint);
    // Content moves left as a horizontal offset grows, but up as a vertical one does, hence the
    // single minus.
    return isHorizontal ? -local.x : local.y;
}

// Both motions are solved exactly, so that they are the same at any frame rate.
void ScrollView::Glide(float seconds) {
    const float end = Clamped(offset);
    float next = 0;
    if (offset == end) {
        const float kept = std::exp(-friction * seconds);
        // The distance under exponential slowing. In total it tends to velocity / friction, so 300
        // per second would carry the content 100 further.
        next = offset + velocity * (1 - kept) / friction;
        velocity *= kept;
    } else {
        // A critically damped spring.
        const float kept = std::exp(-springRate * seconds);
        const float drive = velocity + springRate * (offset - end);
        next = end + (offset - end + drive * seconds) * kept;
        velocity = (velocity - springRate * drive * seconds) * kept;
    }

    const float inside = Clamped(next);
    // Written as a negation so that NaN, for which both comparisons are false, also counts as
    // rest.
    if (!(std::abs(velocity) >= restSpeed || std::abs(next - inside) >= restDistance))
        SetOffset(inside);
    else
        MoveTo(std::clamp(next, inside - Reach(), inside + Reach()));
}

void ScrollView::Refit() {
    // A drag may hold the content beyond an end while sizes change; otherwise it is brought within
    // the new ends at once.
    if (IsActiveAndEnabled())
        MoveTo(isDragged ? offset : Clamped(offset));
}

void ScrollView::MoveTo(float value) {
    if (!std::isfinite(value))
        return;
    const bool moves = std::exchange(offset, value) != value;
    // Placed even if the offset is unchanged, since a resize alone can shift the edges.
    PlaceContent();
    if (moves)
        onScrolled.Raise(value);
}

void ScrollView::PlaceContent() {
    const RectTransform* const content = Content();
    if (!content)
        return;
    const Rect& view = Object().Rectangle()->LocalRect();
    Vector3 position = content->Object().LocalPosition();
    // Puts the content's left edge `offset` to the left of the view's: with edges at -100 and 0 in
    // their own coordinates and an offset of 30, x becomes -130.
    if (isHorizontal)
        position.x = view.x - offset - content->LocalRect().x;
    else
        position.y = view.Max().y + offset - content->LocalRect().Max().y;
    content->Object().SetLocalPosition(position);
}

} // namespace Kovalt::inline Engine
