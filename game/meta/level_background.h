#pragma once

#include "engine/core/event.h"
#include "framework/cameras/space_camera.h"
#include "game/board/level_content.h"
#include "game/meta/level_background_info.h"

#include <memory>

namespace KMatchThree::Meta {

using namespace Kovalt;

class LevelMapLocationBody;

// The body of a map location behind a level's board: as wide as the view, its origin the level's
// offset below the camera's centre, and moved just as far as it must to cover the view. A body of
// another kind stays where it was made.
class LevelBackground final : public LevelContent {
public:
    using Info = LevelBackgroundInfo;

    const Type& GetContentBaseType() const override;
    const Type& BodyType() const override;

    void OnCameraMove(Vector2 position);
    void OnCameraZoom();
    void OnCameraZoom(float zoom);
    // Brings the body's edges out to the view's edges, the top one last.
    void Crop();

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    Info info;
    float offset = 0;
    Handle<LevelMapLocationBody> locationBody;

private:
    void CatchCamera(const std::shared_ptr<SpaceCamera>& caught);
    void FitToView();

    std::weak_ptr<SpaceCamera> camera;
    Subscription itemWatch;
    Subscription cameraMove;
    Subscription cameraZoom;
    Subscription screenResize;
};

} // namespace KMatchThree::Meta
