#pragma once

#include "engine/core/event.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"

namespace Kovalt::inline Engine {

// Draws the graphics on and below its object in hierarchy order, for one camera.
//
// Its rectangle is the screen in design pixels, scaled so that the reference size just fits, and it
// lies in the world exactly over what the camera sees. A canvas inside another has only its sorting
// for itself: it stays where its rectangle is, and the outermost one has the camera.
class Canvas final : public Renderer {
public:
    static void Describe(FieldTable<Canvas>& table);

    // Those that are active and enabled.
    static std::vector<Canvas*> All();

    Handle<Camera> AssignedCamera() const { return assignedCamera; }
    void SetCamera(Handle<Camera> camera);
    // The assigned camera, or without one the last that draws, if any.
    Camera* CurrentCamera() const;
    // How far along z it lies from the camera.
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float distance);
    Vector2 ReferenceSize() const { return referenceSize; }
    // It is kept at a pixel or more each way.
    void SetReferenceSize(Vector2 size);

    // Takes on the present shape of the screen. The frame sees to that.
    void FitScreen();

    Rect Bounds() const override;
    bool IsSeenBy(const Camera& camera, bool) const override { return &camera == CurrentCamera(); }
    void Draw(DrawList& list, const Camera& camera) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FitScreen(); }

    const Canvas& Outermost() const;
    bool PlacesItself() const;
    void FollowCamera();
    // As if the rectangle were that high.
    void FollowCamera(float height);

    Handle<Camera> assignedCamera;
    float planeDistance = 0;
    Vector2 referenceSize{1080, 1920};
    Subscription cameraWatch;
    bool isFollowing = false;
};

} // namespace Kovalt::inline Engine
