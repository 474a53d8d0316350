/*
 * Turns the touches handed to the operator into movement, zoom, rotation and clicks. One finger
 * goes to Drag, which ends in Release with a fling or a tap; two go to Pinch, which measures
 * against the values stored as it began. The drag flag is shared by both and holds back the
 * operator's drift and inertia. When control is released, NormalizingRotation turns the camera
 * upright until another drag begins.
 */
#include "base/utilities/vector_extensions.h"
#include "engine/drawing/camera.h"
#include "engine/platform/platform.h"
#include "framework/cameras/camera_operator.h"
#include "framework/debug/debug_panel.h"
#include "framework/routines/global_coroutine.h"
#include "framework/spaces/space.h"

#include <cmath>

namespace Kovalt::inline Spaces {
namespace {

// Of the finger's last speed.
constexpr float flingShare = .5f;
constexpr float tapDuration = .2f;
// Of the screen's height.
constexpr float tapTolerance = .05f;
// A turned camera is upright again after a quarter of a second.
constexpr float normalizingRate = 4;

bool IsTap(const TouchStory& touch) {
    // On a screen 1000 pixels high, a tap has to stay under 50 pixels of travel.
    const float tolerance = tapTolerance * Platform::Current().Screen().height;
    return touch.DeltaTime() < tapDuration && !touch.isOverUI &&
           touch.completeDeltaScreenPosition &&
           EngineUtils::MagnitudeIsLessThan(*touch.completeDeltaScreenPosition, tolerance);
}

// From -180 to 180.
float SignedAngle(float degrees) {
    // 270 becomes -90, so the camera turns upright the shorter way.
    return std::remainder(degrees, 360.f);
}

} // namespace

void CameraOperator::Control(std::span<TouchStory> touches) {
    // A single finger works even before there is a camera, while Pinch uses it unchecked. Fingers
    // after the second are ignored.
    if (touches.size() == 1)
        Drag(touches[0]);
    else if (touches.size() > 1 && camera)
        Pinch(touches[0], touches[1]);
}

void CameraOperator::OnReleaseControl() {
    // Cleared before the routine below starts, as that ends at a step that finds a drag.
    drag = false;
    if (const auto home = GetSpace())
        home->clickables.Release();
    // A click that begins and ends in one frame is no drag that the last routine could have seen.
    GlobalCoroutine::Stop(normalizing);
    if (camera)
        normalizing = GlobalCoroutine::Run(NormalizingRotation(SharedFrom(this)));
}

void CameraOperator::ScrollControl(float amount) {
    if (!allowToZoom || !camera)
        return;
    Zoom(camera->ViewSizeVertical() + amount);
    crop = true;
    DebugPanel::Log("Scene ZoomH", "UI", camera->ViewSizeVertical());
    DebugPanel::Log("Scene ZoomW", "UI", camera->ViewSizeHorizontal());
}

void CameraOperator::Drag(TouchStory& touch) {
    if (touch.IsBegan() && !touch.isOverUI) {
        SetVelocity({});
        drag = true;
        // Whatever lies under the finger shows the touch now; a tap is only known as it ends.
        if (const auto home = GetSpace())
            home->clickables.Press(touch.currentWorldPosition);
    }
    if (drag) {
        if (allowToMove) {
            // The camera moves against the finger, so the scene seems to move with it.
            SetPosition(Position() - touch.deltaWorldPosition);
            // Once the camera has followed, the finger is over the point it grabbed: at x = 5
            // after a move of 2 that is 3. Release clicks at this position.
            touch.currentWorldPosition -= touch.deltaWorldPosition;
        }
        crop = true;
    }
    if (touch.IsComplete())
        Release(touch);
}

void CameraOperator::Release(const TouchStory& touch) {
    drag = false;
    // A finger that moved 0.1 units in 0.02 seconds had a speed of 5, which gives an inertia of
    // 2.5 the other way. A frame of no length would divide by zero.
    if (allowToMove && FrameTime::Delta() > 0)
        SetVelocity(-flingShare * touch.deltaWorldPosition / FrameTime::Delta());
    const auto home = GetSpace();
    if (home)
        home->clickables.Release();
    if (home && IsTap(touch))
        home->clickables.Click(touch.currentWorldPosition);
}

void CameraOperator::Pinch(TouchStory& a, TouchStory& b) {
    const Vector2 span = b.currentScreenPosition - a.currentScreenPosition;
    const float length = FastMagnitude(span);
    // Either finger landing starts the measurement anew, also when one was already dragging. This
    // pass only records the beginning.
    if (a.IsBegan() || b.IsBegan()) {
        // Two fingers make no tap.
        if (const auto home = GetSpace())
            home->clickables.Release();
        SetVelocity({});
        beginZoom = length;
        beginCameraSize = camera->ViewSizeVertical();
        drag = true;
        return;
    }
    if (!drag)
        return;

    // Two fingers on one point give neither an angle nor a ratio.
    const Vector2 lastSpan = span - (b.deltaScreenPosition - a.deltaScreenPosition);
    const float lastLength = FastMagnitude(lastSpan);
    const bool areApart = length > 0 && lastLength > 0;
    const bool zooms = allowToZoom && areApart && beginZoom > 0;
    // The camera turns against the fingers so that the scene turns with them: from 30 to 40
    // degrees gives -10.
    const float turn = allowToRotate && areApart ? Angle(lastSpan) - Angle(span) : 0;

    TurnCamera(turn);
    // Measured from the beginning, not from the last frame, so errors do not add up. Fingers that
    // go from 200 to 400 pixels apart turn a half height of 5 into 2.5.
    if (zooms && Zoom(beginZoom / length * beginCameraSize))
        DebugPanel::Log("Scene Zoom", "UI", camera->ViewSizeVertical());
    if (allowToMove) {
        const Vector2 moved = Position() - (a.deltaWorldPosition + b.deltaWorldPosition) / 2.f;
        const Vector2 middle = (a.currentWorldPosition + b.currentWorldPosition) / 2.f;
        // Turns and scales the position about the point between the fingers, which keeps that
        // point in place. From 100 to 125 pixels the factor is 0.8, so a camera 10 units away from
        // it ends 8 away.
        SetPosition(middle + (zooms ? lastLength / length : 1) * Rotate(moved - middle, turn));
        // Done now and not in the next update, because the world positions below are measured
        // through the moved camera.
        Crop();
    }

    for (TouchStory* const touch : {&a, &b})
        touch->currentWorldPosition = controls->ScreenToWorldPosition(touch->currentScreenPosition);
    // If one finger stays down, the flag stays set and Drag carries on with it.
    if (a.IsComplete() && b.IsComplete())
        drag = false;
}

// The engine camera turns ahead of the linker, as the fingers are measured through it right away.
void CameraOperator::TurnCamera(float degrees) {
    camera->SetDirection(camera->Direction() + degrees);
    if (const Handle<Camera>& view = camera->EngineCamera())
        view->Object().SetLocalAngle(camera->Direction());
}

Routine CameraOperator::NormalizingRotation(std::weak_ptr<CameraOperator> owner) {
    // Fixed at the first step, so that the turn runs evenly: 90 degrees are taken at 360 per
    // second. The owner is locked for one step at a time, so the routine does not keep it alive.
    std::optional<float> speed;
    const auto step = [&] {
        const auto self = owner.lock();
        if (!Exists(self) || self->drag)
            return false;
        const float angle = SignedAngle(self->camera->Direction());
        if (!speed)
            speed = KMath::Abs(angle) * normalizingRate;
        // Waits while turning is not allowed, and goes on once it is.
        if (!self->allowToRotate)
            return true;
        self->camera->SetDirection(KMath::MoveTowards(angle, 0, *speed * FrameTime::Delta()));
        // This is the angle before the step, so the routine ends one pass after reaching zero.
        return angle != 0;
    };
    while (step())
        co_yield NextStep;
}

} // namespace Kovalt::inline Spaces
