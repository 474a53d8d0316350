#pragma once

#include "base/utilities/easing.h"
#include "framework/cameras/camera_operator_limiter.h"
#include "framework/cameras/space_camera.h"
#include "framework/controls/touch_control.h"

namespace Kovalt::inline Spaces {

// Lets the player drag, fling, pinch and turn the first camera of its space, and tap the space's
// clickables. Its own position is where the camera should be, and its velocity is the inertia.
class CameraOperator : public SpacePhysicalItem, public ISelfUpdate, public ITouchControlProvider {
public:
    // Input is read before the camera follows its target.
    static constexpr int controlOrder = SpaceCamera::updateOrder - 1;
    // As the zoom of ShowPositionLogic, it keeps the present one.
    static constexpr float sameZoom = -1;

    // Both are null until it has caught a camera. The control is then also its context's argument.
    const std::shared_ptr<SpaceCamera>& GetCamera() const { return camera; }
    const std::shared_ptr<TouchControl>& GetControls() const { return controls; }

    // Null without one. Set it before the operator joins its space.
    CameraOperatorLimiter* Limiter() const { return limiter.get(); }
    void SetLimiter(std::unique_ptr<CameraOperatorLimiter> value);

    // The whole width and height.
    Vector2 GetViewSize() const;
    // Within the limits. True when the size changed.
    bool Zoom(float zoom);
    // Brings its own position within the limits, and stops any inertia that pushes against them.
    void CropPosition();
    // Does so and takes the camera there, if it may move. Call it after SetPosition.
    void Crop();
    // Glides there in space time.
    Routine ShowPositionLogic(Vector2 position, float zoom, float duration,
                              EasingFunctions::Easing easing);
    bool IsDragging() const { return drag; }

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    // Every pass counts as a whole frame, so inertia runs out sooner than its rates suggest.
    void UpdateFrame(Updater& updater) override;

    void Control(std::span<TouchStory> touches) override;
    void OnReleaseControl() override;
    bool IsAliveControls() const override { return IsAlive(); }
    bool IsControl() const override { return IsEnabled() && allowToControl; }
    void ScrollControl(float amount) override;

    bool allowToRotate = true;
    bool allowToZoom = true;
    bool allowToMove = true;
    // Off, it suspends the touch control for all who listen to it.
    bool allowToControl = true;

private:
    void CatchCamera(std::shared_ptr<SpaceCamera> caught);
    float CropZoom(float zoom) const { return limiter ? limiter->CropZoom(zoom) : zoom; }
    void DriftIntoLimits();
    void Coast();

    void Drag(TouchStory& touch);
    void Release(const TouchStory& touch);
    void Pinch(TouchStory& a, TouchStory& b);
    void TurnCamera(float degrees);
    static Routine NormalizingRotation(std::weak_ptr<CameraOperator> owner);

    std::shared_ptr<TouchControl> controls;
    std::unique_ptr<CameraOperatorLimiter> limiter;
    std::shared_ptr<SpaceCamera> camera;
    Subscription cameraWatch;
    RunningRoutine controlling;
    RunningRoutine normalizing;
    // The next frame update has to crop.
    bool crop = false;
    bool drag = false;
    // The camera's half height and the fingers' distance in pixels as the pinch began.
    float beginCameraSize = 1;
    float beginZoom = 1;
};

} // namespace Kovalt::inline Spaces
