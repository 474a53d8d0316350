#pragma once

#include "base/utilities/k_math.h"
#include "framework/routines/coroutine_core.h"
#include "framework/spaces/space_physical_item.h"

namespace Kovalt::inline Engine {

class Camera;
class Image;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Spaces {

// Rounds numbers up to a multiple of its period.
struct Discretor {
    float operator()(float value) const { return KMath::Ceil(value / period) * period; }

    float period = 1;
};

// The view of a space: an item whose body carries an engine camera, and which can follow another.
// The UI is drawn through it for as long as it is shown.
class SpaceCamera : public SpacePhysicalItem {
public:
    // It follows its target before the space's ordinary routines look at it.
    static constexpr int updateOrder = -1000;

    SpaceCamera();

    // Empty without a body, and the half height then reads as 1 and the aspect as square.
    const Handle<Camera>& EngineCamera() const { return camera; }

    // View sizes are half of the width and the height, in world units.
    Vector2 ViewSize() const;
    float ViewSizeHorizontal() const { return ViewSize().x; }
    void SetViewSizeHorizontal(float value);
    float ViewSizeVertical() const { return ViewSize().y; }
    void SetViewSizeVertical(float value);
    // Sets the vertical size, unless the camera is disabled. True when that changed it.
    bool Zoom(float zoom);

    // The edges of the unturned view. Setting one moves the camera.
    float Left() const { return Position().x - ViewSizeHorizontal(); }
    void SetLeft(float x) { SetPosition({x + ViewSizeHorizontal(), Position().y}); }
    float Right() const { return Position().x + ViewSizeHorizontal(); }
    void SetRight(float x) { SetPosition({x - ViewSizeHorizontal(), Position().y}); }
    float Bottom() const { return Position().y - ViewSizeVertical(); }
    void SetBottom(float y) { SetPosition({Position().x, y + ViewSizeVertical()}); }
    float Top() const { return Position().y + ViewSizeVertical(); }
    void SetTop(float y) { SetPosition({Position().x, y - ViewSizeVertical()}); }

    // Raises NullReferenceError without an engine camera.
    Image TakePicture(int width, int height) const;
    // In steps of a twentieth of the present vertical size.
    Discretor GetDiscretor() const { return {.05f * ViewSizeVertical()}; }
    virtual Vector2 GetOffset() const { return offset; }

    // The engine camera moves at once, without waiting for the linker.
    void SetPosition(Vector2 value) override;
    Handle<SpaceObject> EmitBody() override;
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // It aims at the target's position less the offset, and less `forward` as the target is turned.
    std::weak_ptr<SpacePhysicalItem> target;
    Vector2 offset;
    Vector2 forward;
    // It rests while it is no further from its aim than this.
    float backlash = .2f;
    // The share of the remaining way that it closes in a second of space time. 0 snaps to the aim.
    float smooth = 3;

    // With the new vertical size, and the new position.
    Event<float> onZoom;
    Event<Vector2> onMove;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Routine Following(std::weak_ptr<SpaceCamera> owner);
    void Follow();
    void TakeOverUIOnceShown();

    Handle<Camera> camera;
    RunningRoutine following;
    Subscription showWatch;
};

} // namespace Kovalt::inline Spaces
