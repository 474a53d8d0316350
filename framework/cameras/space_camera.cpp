/*
 * Joins a space item to the engine camera on its body. Changes of position and zoom are passed on
 * to that camera and announced through onMove and onZoom, while a routine in the space follows the
 * target at each step. Once enabled, it waits until the engine camera is really active before it
 * takes over the UI, and gives the UI back when disabled. The camera handle is set in EmitBody and
 * may be empty, which most methods check for.
 */
#include "framework/cameras/space_camera.h"

#include "base/utilities/vector_extensions.h"
#include "engine/drawing/camera.h"
#include "framework/cameras/set_ui_camera.h"
#include "framework/spaces/space.h"

namespace Kovalt::inline Spaces {

SpaceCamera::SpaceCamera() {
    SpacePhysicalItem::SetBodyName("SpaceCamera");
}

Vector2 SpaceCamera::ViewSize() const {
    return camera ? camera->HalfSize() : Vector2(1);
}

void SpaceCamera::SetViewSizeHorizontal(float value) {
    // Zoom is kept as half the height: a half width of 8 at an aspect of 1.6 gives 5.
    if (camera)
        SetViewSizeVertical(value / camera->Aspect());
}

void SpaceCamera::SetViewSizeVertical(float value) {
    // An unchanged size raises no event.
    if (!camera || camera->HalfHeight() == value)
        return;
    camera->SetHalfHeight(value);
    onZoom.Raise(camera->HalfHeight());
}

bool SpaceCamera::Zoom(float zoom) {
    const float before = ViewSizeVertical();
    if (IsEnabled())
        SetViewSizeVertical(zoom);
    // Compared by result, so a disabled item, a lack of camera and an equal size all give false.
    return ViewSizeVertical() != before;
}

Image SpaceCamera::TakePicture(int width, int height) const {
    // Needs a body with a camera; unlike for the view size, there is no fallback.
    return camera->TakePicture(width, height);
}

void SpaceCamera::SetPosition(Vector2 value) {
    const Vector2 before = Position();
    SpacePhysicalItem::SetPosition(value);
    if (Position() == before)
        return;
    if (camera)
        camera->Object().SetLocalPosition({Position(), 0});
    onMove.Raise(Position());
}

Handle<SpaceObject> SpaceCamera::EmitBody() {
    const Handle<SpaceObject> emitted = SpacePhysicalItem::EmitBody();
    camera = emitted ? emitted->Object().GetComponent<Camera>() : nullptr;
    return emitted;
}

void SpaceCamera::OnAddToSpace(Space& space) {
    SpacePhysicalItem::OnAddToSpace(space);
    following = space.coroutine.Run(Following(SharedFrom(this)), CoroutineOptions::Default,
                                    CoroutineCore::Loop::Update, updateOrder);
}

void SpaceCamera::OnRemoveFromSpace(Space& space) {
    SpacePhysicalItem::OnRemoveFromSpace(space);
    space.coroutine.Stop(following);
}

void SpaceCamera::OnEnable() {
    SpacePhysicalItem::OnEnable();
    // Subscribed before the first check: if the camera is not active yet, a later change brings
    // the check back.
    showWatch = Camera::OnAnyChanged().Subscribe([this] { TakeOverUIOnceShown(); });
    TakeOverUIOnceShown();
}

void SpaceCamera::OnDisable() {
    // Ended first, so that a camera that was never shown cannot take over the UI after this.
    showWatch.Cancel();
    SpacePhysicalItem::OnDisable();
    SetUICamera::Remove(camera);
}

Routine SpaceCamera::Following(std::weak_ptr<SpaceCamera> owner) {
    while (Exists(owner)) {
        // The owner is locked for one step only, so the routine does not keep it alive between
        // frames.
        owner.lock()->Follow();
        co_yield NextStep;
    }
}

void SpaceCamera::Follow() {
    const auto leader = target.lock();
    if (!IsEnabled() || !Exists(leader) || !camera)
        return;
    // The place from which the target appears at its offset and ahead by the turned forward
    // vector. A target at (10, 0), an offset of (0, 2) and a turned forward of (3, 0) give (7,
    // -2).
    const Vector2 aim = leader->Position() - GetOffset() - Rotate(forward, leader->Direction());
    if (smooth <= 0) {
        SetPosition(aim);
    } else {
        const Vector2 away = Position() - aim;
        // Only the part beyond the backlash is made up, and a share of it per frame. At a distance
        // of 5 with a backlash of 1, smooth 2 and 0.1 seconds, the move is 4 * 0.2 = 0.8.
        const Vector2 move = (away - WithMagnitude(away, backlash)) * (Time().Delta() * smooth);
        // Within the backlash the difference above would point away from the aim, so the camera
        // rests there.
        if (EngineUtils::MagnitudeIsLessThan(away, backlash) || IsEmpty(move))
            return;
        SetPosition(Position() - move);
    }
    onMove.Raise(Position());
}

// An item is enabled even while its space is still being built. The camera draws nothing until that
// is shown, and the loading page would go dark with it.
void SpaceCamera::TakeOverUIOnceShown() {
    if (!camera || !camera->IsActiveAndEnabled())
        return;
    // Set can switch the default camera on or off, so the watch on camera changes ends before it.
    showWatch.Cancel();
    SetUICamera::Set(camera);
}

} // namespace Kovalt::inline Spaces
