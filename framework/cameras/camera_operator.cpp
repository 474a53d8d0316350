/*
 * Holds the position and inertia of a space's camera and carries them over to it within the
 * limiter's bounds. On joining a space the operator takes the camera that is there or waits for
 * one, and CatchCamera then wires up the touch control and applies the limits. From then on
 * UpdateFrame drifts and coasts while no finger holds the view, and moves the camera when the crop
 * flag asks for it. The gestures and ShowPositionLogic work through the same position, velocity
 * and flag.
 */
#include "framework/cameras/camera_operator.h"

#include "base/utilities/engine_math.h"
#include "base/utilities/vector_extensions.h"
#include "framework/debug/debug_panel.h"
#include "framework/spaces/space.h"

namespace Kovalt::inline Spaces {
namespace {

// In world units and seconds.
constexpr float allowedOffset = 2;
constexpr float returnSpeed = 4;
constexpr float returnAcceleration = 10;
constexpr float deceleration = 3;
constexpr float zoomSettlingRate = 4;
constexpr float negligible = 1e-5f;

bool IsNegligible(Vector2 vector) {
    return FastMagnitude(vector) < negligible;
}

} // namespace

std::shared_ptr<SpaceCamera> CameraOperatorLimiter::GetCamera() const {
    return cameraOperator ? cameraOperator->GetCamera() : nullptr;
}

void CameraOperator::SetLimiter(std::unique_ptr<CameraOperatorLimiter> value) {
    limiter = std::move(value);
    // The limiter finds its way back to the operator through this pointer; it is owned here.
    if (limiter)
        limiter->cameraOperator = this;
}

Vector2 CameraOperator::GetViewSize() const {
    // The camera gives half sizes, so 8 by 5 becomes 16 by 10. Without a camera the result is 2 by
    // 2.
    return 2.f * (camera ? camera->ViewSize() : Vector2(1));
}

bool CameraOperator::Zoom(float zoom) {
    return camera && camera->Zoom(CropZoom(zoom));
}

void CameraOperator::CropPosition() {
    const std::optional<Vector2> cropped =
        limiter ? limiter->CropPosition(Position(), GetViewSize(), allowedOffset) : std::nullopt;
    if (!cropped)
        return;
    // Points from the allowed place to the present one. At x = 12 with a limit of 10 the excess is
    // 2, so a velocity of 3 is stopped while one of -3, which leads back, is kept.
    const Vector2 excess = Position() - *cropped;
    Vector2 inertia = Velocity();
    for (const int axis : {0, 1})
        if (KMath::Sign(excess[axis]) == KMath::Sign(inertia[axis]))
            inertia[axis] = 0;
    SetVelocity(inertia);
    SetPosition(*cropped);
}

void CameraOperator::Crop() {
    if (allowToMove) {
        CropPosition();
        if (camera)
            camera->SetPosition(Position());
    }
    // Cleared even when moving is not allowed, so a request made meanwhile is dropped and not kept
    // for later.
    crop = false;
}

Routine CameraOperator::ShowPositionLogic(Vector2 position, float zoom, float duration,
                                          EasingFunctions::Easing easing) {
    SetVelocity({});
    // Keeps the division by the duration below from dividing by zero.
    duration = KMath::Max(duration, negligible);
    const Vector2 startPosition = Position();
    const float startZoom = GetViewSize().y / 2;
    const float endZoom = CropZoom(zoom == sameZoom ? startZoom : zoom);
    const auto show = [&](Vector2 place, float size) {
        if (camera)
            camera->Zoom(size);
        SetPosition(place);
        // Only the operator has moved so far; the next UpdateFrame takes the camera along.
        crop = true;
    };

    for (float t = 0; t < 1; t += Time().Delta() / duration) {
        const float eased = KMath::Clamp01(EasingFunctions::Ease(t, easing));
        show(startPosition + eased * (position - startPosition),
             KMath::Lerp(startZoom, endZoom, eased));
        co_yield NextStep;
        if (!IsAlive())
            co_return;
    }
    // The loop ends without showing the end itself, as t may jump from 0.9 past 1, so the exact
    // goal is set here.
    show(position, endZoom);
}

void CameraOperator::OnAddToSpace(Space& space) {
    SpacePhysicalItem::OnAddToSpace(space);
    // Comes before the camera is caught, because CatchCamera already asks the limiter for its
    // bounds.
    if (limiter)
        limiter->Initialize(space);
    if (auto present = RequireContext()->Get<SpaceCamera>())
        return CatchCamera(std::move(present));
    // The context would tell of a new camera before that has its body.
    cameraWatch = space.onAddItem.Subscribe([this](const std::shared_ptr<GameEntity>& item) {
        // Other items are passed over. The first camera ends the watch, since CatchCamera cancels
        // it.
        if (auto added = std::dynamic_pointer_cast<SpaceCamera>(item))
            CatchCamera(std::move(added));
    });
}

void CameraOperator::OnRemoveFromSpace(Space& space) {
    SpacePhysicalItem::OnRemoveFromSpace(space);
    cameraWatch.Cancel();
    space.coroutine.Stop(controlling);
}

void CameraOperator::UpdateFrame(Updater&) {
    DebugPanel::Log("Camera Velocity", "Space", Velocity());
    if (!camera)
        return;
    // While fingers hold the view they alone move it. Cropping comes last, so that it covers what
    // drift and inertia changed in this frame.
    if (!drag) {
        DriftIntoLimits();
        Coast();
    }
    if (crop)
        Crop();
}

void CameraOperator::CatchCamera(std::shared_ptr<SpaceCamera> caught) {
    cameraWatch.Cancel();
    camera = std::move(caught);
    controls = std::make_shared<TouchControl>();
    controls->controlCamera = camera->EngineCamera();
    RequireContext()->SetArgument(controls);
    controlling = RequireSpace()->coroutine.Run(controls->ControlRoutine(SharedFrom(this)),
                                                CoroutineOptions::Default,
                                                CoroutineCore::Loop::Update, controlOrder);
    if (!limiter)
        return;
    limiter->SetupCamera(*camera);
    // The zoom is settled before the position, because the limits for the position depend on the
    // view size.
    camera->SetViewSizeVertical(CropZoom(camera->ViewSizeVertical()));
    CropPosition();
    camera->SetPosition(Position());
}

void CameraOperator::DriftIntoLimits() {
    if (!limiter)
        return;
    if (const Vector2 outside = limiter->GetOffset(Position(), GetViewSize());
        !IsNegligible(outside)) {
        // The offset's length less the return speed: an offset of length 1 gives 1 - 4 = -3, a
        // velocity of 3 against the offset.
        const Vector2 wanted = WithMagnitude(outside, FastMagnitude(outside) - returnSpeed);
        SetVelocity(
            EngineMath::MoveTowards(Velocity(), wanted, returnAcceleration * FrameTime::Delta()));
    }

    const float size = camera->ViewSizeVertical();
    if (const float goal = limiter->GetZoomTarget(size); goal != size) {
        // The step shrinks with the gap: from 8 towards 6 at 0.02 seconds it is 0.02 * 2 * 4 =
        // 0.16. Frames longer than a quarter of a second stop at the goal, as MoveTowards does not
        // overshoot.
        const float step = FrameTime::Delta() * KMath::Abs(size - goal) * zoomSettlingRate;
        Zoom(KMath::MoveTowards(size, goal, step));
        crop = true;
    }
}

void CameraOperator::Coast() {
    if (IsNegligible(Velocity()))
        return;
    const float speed = FastMagnitude(Velocity()) - deceleration * FrameTime::Delta();
    // Without the clamp a slow camera would turn back: 0.04 less 3 * 0.02 is -0.02.
    SetVelocity(WithMagnitude(Velocity(), KMath::ClampMin(speed, 0)));
    SetPosition(Position() + Velocity() * Time().Delta());
    crop = true;
}

} // namespace Kovalt::inline Spaces
