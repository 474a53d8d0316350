#pragma once

#include "engine/math/vector.h"

#include <memory>
#include <optional>

namespace Kovalt::inline Spaces {

class CameraOperator;
class Space;
class SpaceCamera;

// Tells a camera operator where its camera may go. A `viewSize` is the whole width and height of
// the view, while a zoom is half of its height.
class CameraOperatorLimiter {
public:
    virtual ~CameraOperatorLimiter() = default;

    // Its operator has joined the space.
    virtual void Initialize(Space&) {}
    // The hard limit: where to put a camera that has gone too far, and nothing for any other. It
    // may let the view overshoot by `allowedOffset`.
    virtual std::optional<Vector2> CropPosition(Vector2 position, Vector2 viewSize,
                                                float allowedOffset) const = 0;
    // The soft limit: how far the view lies outside. A camera that is let go drifts back.
    virtual Vector2 GetOffset(Vector2 position, Vector2 viewSize) const = 0;
    // The same two for the zoom: its bounds, and the value that it settles to.
    virtual float CropZoom(float zoom) const = 0;
    virtual float GetZoomTarget(float zoom) const = 0;
    // Its operator has found the camera.
    virtual void SetupCamera(SpaceCamera& camera) = 0;

    // The operator that owns it, and that one's camera. Both may be null.
    CameraOperator* Operator() const { return cameraOperator; }
    std::shared_ptr<SpaceCamera> GetCamera() const;

private:
    friend class CameraOperator;

    CameraOperator* cameraOperator = nullptr;
};

} // namespace Kovalt::inline Spaces
