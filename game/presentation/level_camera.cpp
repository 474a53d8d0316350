/*
 * Fits the board's rectangle into an interface area by computing a view size and a camera
 * position. Joining a space collects the areas and listens to them; a change of area or of board
 * then leads through OnUIRectChanged and AlignToFieldEdge to EdgeToPositionAndSize, which does the
 * arithmetic. MoveTo uses the same arithmetic but spreads the change over several frames. The
 * `animate` flag ties the two paths together: it makes glides queue and keeps instant framing out
 * while one runs.
 */
#include "game/presentation/level_camera.h"

#include "engine/app/frame_time.h"
#include "engine/drawing/camera.h"
#include "engine/platform/platform.h"
#include "framework/behaviours/behaviour.h"
#include "game/board/field.h"
#include "game/board/slots.h"
#include "game/presentation/field_rect_controller.h"
#include "game/presentation/ui_area_rect.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// Marks a glide as running for as long as its frame lives, so that a stopped one frees the next.
struct GlideMark {
    explicit GlideMark(bool& mark) : mark(&mark) { mark = true; }
    // A copy's destructor would clear the flag while the first mark still stands for a running
    // glide.
    GlideMark(const GlideMark&) = delete;
    GlideMark& operator=(const GlideMark&) = delete;
    ~GlideMark() { *mark = false; }

    bool* mark;
};

} // namespace

void LevelCamera::OnAddToSpace(Space& space) {
    SpaceCamera::OnAddToSpace(space);
    uiAreaRects = Behaviour::GetAllByID<UIAreaRect>(FieldRectController::fieldRect);
    areaListeners.clear();
    for (const Handle<UIAreaRect>& area : uiAreaRects) {
        if (!area)
            continue;
        area->onChanged.RemoveAllListeners();
        // The listener holds the camera weakly, so a subscription does not keep it alive, and a
        // change that comes after its end does nothing.
        areaListeners.push_back(area->onChanged.AddListener([owner = WeakFrom(this)] {
            if (const auto self = owner.lock())
                self->OnUIRectChanged();
        }));
    }
    OnUIRectChanged();
    // The framing places the camera; following would drag it after a target instead.
    smooth = 0;
}

void LevelCamera::OnRemoveFromSpace(Space& space) {
    SpaceCamera::OnRemoveFromSpace(space);
    areaListeners.clear();
}

void LevelCamera::SetField(const std::shared_ptr<Field>& value) {
    field = value;
    OnUIRectChanged();
}

Rect LevelCamera::GetFieldRect() const {
    const auto board = field.lock();
    const auto slots = board ? board->GetSlots() : nullptr;
    if (!slots)
        throw NullReferenceError("The level camera has no board to frame");
    return slots->edge;
}

void LevelCamera::OnUIRectChanged() {
    const auto board = field.lock();
    // Framing at once in the middle of a glide would be overwritten by the glide's next step,
    // which works from its own start and target.
    if (!board || !board->GetSlots() || animate)
        return;
    AlignToFieldEdge(GetFieldRect(), nullptr);
}

void LevelCamera::AlignToFieldEdge(const Rect& edge, UIAreaRect* area) {
    float size = 0;
    Vector2 position;
    if (!EdgeToPositionAndSize(area, edge, size, position))
        return;
    SetViewSizeVertical(size);
    const Vector2 before = Position();
    SetPosition(position);
    RaiseMove(before);
}

bool LevelCamera::EdgeToPositionAndSize(UIAreaRect* area, const Rect& edge, float& size,
                                        Vector2& position) const {
    if (!area) {
        // Looked up on each call, so the choice follows areas being switched on and off. Empty
        // handles stay in the list and are passed over here.
        const auto active = std::ranges::find_if(uiAreaRects, [](const Handle<UIAreaRect>& each) {
            return each && each->IsActiveAndEnabled();
        });
        const auto present = std::ranges::find_if(
            uiAreaRects, [](const Handle<UIAreaRect>& each) { return bool(each); });
        area = active != uiAreaRects.end()    ? active->Get()
               : present != uiAreaRects.end() ? present->Get()
                                              : nullptr;
    }
    if (!area)
        return false;
    area->UpdateParameters();
    const Vector2 screen = Platform::Current().Screen().Size();
    const Vector2 canvas = area->ScreenSize();
    const Vector2 room = area->Size();
    // The whole screen shows as much more than the edge as the canvas is larger than the area.
    const float widthNeed = edge.width * (canvas.x / room.x) * screen.y / screen.x;
    const float heightNeed = edge.height * (canvas.y / room.y);
    // Both needs are full view heights, hence the half. A 9 by 9 edge, a 1080 by 1920 screen and
    // canvas and a 900 by 1200 area need 9 * 1.2 * 1.78 = 19.2 for the width and 9 * 1.6 = 14.4
    // for the height, so the size is 9.6 before clamping. The clamp has the last word, even if the
    // edge then no longer fits exactly.
    size = area->camSizeRange.Clamp(std::max(widthNeed, heightNeed) * .5f);
    // Shifted against the area's offset from the canvas's centre, so that the edge's centre lands
    // on the area's centre.
    const Vector2 offset = area->Position();
    // With size 8 and an area 192 above the centre of a 1920 high canvas, y is 0.1 * -16 = -1.6
    // from the edge's centre.
    position = {offset.x / canvas.x * (-2 * size) * screen.x / screen.y + edge.Center().x,
                offset.y / canvas.y * (-2 * size) + edge.Center().y};
    return true;
}

Routine LevelCamera::MoveTo(Rect edge, Handle<UIAreaRect> area, float duration,
                            EasingFunctions::Easing easing) {
    // No step lies between the end of this wait and the mark below, so of several waiting glides
    // one goes on and the others see the flag set again.
    while (animate)
        co_yield NextStep;
    const GlideMark mark(animate);
    const Vector2 start = Position();
    const float startSize = ViewSizeVertical();
    float size = startSize;
    Vector2 target = start;
    if (!EdgeToPositionAndSize(area.Get(), edge, size, target))
        co_return;
    for (float t = 0; t < 1;) {
        const float e = std::clamp(EasingFunctions::Ease(t, easing), 0.f, 1.f);
        Place(start + (target - start) * e, startSize + (size - startSize) * e);
        co_yield NextStep;
        // A duration of zero or less ends the loop after a single step instead of dividing by it.
        t += duration > 0 ? FrameTime::Delta() / duration : 1;
    }
    // The loop ends before it places the camera at t = 1, so the exact target is set here.
    Place(target, size);
}

Routine LevelCamera::RefreshPositionSmooth() {
    const auto board = field.lock();
    if (!board || !board->GetSlots())
        co_return;
    // The rectangle is read now, after the check that keeps GetFieldRect from throwing, while the
    // area is chosen only once earlier glides have ended.
    co_yield MoveTo(GetFieldRect(), nullptr, 1, EasingFunctions::Easing::InOutQuad);
}

void LevelCamera::Place(Vector2 position, float halfHeight) {
    if (const Handle<Camera>& engineCamera = EngineCamera())
        engineCamera->SetHalfHeight(halfHeight);
    const Vector2 before = Position();
    SetPosition(position);
    RaiseMove(before);
}

// Setting a new position raises onMove by itself; an unchanged one is told all the same.
void LevelCamera::RaiseMove(Vector2 before) {
    if (Position() == before)
        onMove.Raise(Position());
}

} // namespace KMatchThree::inline Core
