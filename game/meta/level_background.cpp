/*
 * Keeps a location body behind the board in step with the level's camera. Joining the space makes
 * the body and then catches a camera, either the one present or the first to be added later. From
 * then on a camera move sets the position anew, while a zoom or a screen resize only refits; both
 * end in FitToView, which scales and then crops. Leaving the space cancels the subscriptions.
 */
#include "game/meta/level_background.h"

#include "framework/app/app.h"
#include "framework/spaces/space.h"
#include "game/meta/level_map_location.h"

namespace KMatchThree::Meta {

const Type& LevelBackground::GetContentBaseType() const {
    return TypeOf<LevelBackground>();
}

const Type& LevelBackground::BodyType() const {
    return TypeOf<LevelMapLocationBody>();
}

void LevelBackground::OnAddToSpace(Space& space) {
    // The name and offset are taken from info here, so info has to be filled before the item joins
    // a space. The name must be set before the base call, after which the body is looked up.
    SetBodyName(info.name);
    offset = info.offset;
    LevelContent::OnAddToSpace(space);
    locationBody = BodyAs<LevelMapLocationBody>().ToHandle();
    if (!locationBody)
        return;
    // In the level's context, so that its decorations follow the level's camera.
    locationBody->InitializeComponents(Context());
    if (auto present = RequireContext()->Get<SpaceCamera>()) {
        CatchCamera(present);
        return;
    }
    // The context would tell of a new camera before that has its body.
    itemWatch = space.onAddItem.Subscribe(
        weak_from_this(), [this](const std::shared_ptr<GameEntity>& item) {
            if (const auto added = std::dynamic_pointer_cast<SpaceCamera>(item))
                CatchCamera(added);
        });
}

void LevelBackground::CatchCamera(const std::shared_ptr<SpaceCamera>& caught) {
    // One camera is enough: later ones in the same space are not followed.
    itemWatch.Cancel();
    camera = caught;
    const auto self = weak_from_this();
    cameraMove =
        caught->onMove.Subscribe(self, [this](Vector2 position) { OnCameraMove(position); });
    cameraZoom = caught->onZoom.Subscribe(self, [this](float zoom) { OnCameraZoom(zoom); });
    screenResize = Kovalt::Core::App::OnScreenResize().Subscribe(self, [this] { OnCameraZoom(); });
    // The events tell of changes only, so the first placement is made by hand.
    OnCameraMove(caught->Position());
}

void LevelBackground::OnCameraMove(Vector2 position) {
    // Starts from the camera each time, so the shifts made by Crop do not add up. A camera at y 10
    // with offset 3 puts the origin at 7.
    SetPosition({position.x, position.y - offset});
    FitToView();
}

void LevelBackground::OnCameraZoom() {
    FitToView();
}

void LevelBackground::OnCameraZoom(float /*zoom*/) {
    FitToView();
}

void LevelBackground::FitToView() {
    const auto view = camera.lock();
    if (!view || !locationBody || !Body())
        return;
    // ViewSizeHorizontal is half the view's width, hence the 2. The size comes before the crop,
    // which multiplies the edges by it.
    SetSize(2 * view->ViewSizeHorizontal() / LevelMapLocationBody::Width);
    Crop();
}

void LevelBackground::Crop() {
    const auto view = camera.lock();
    if (!view || !locationBody || !Body())
        return;
    // Edges of -5 and 5 at size 1, with the origin at 2 and the view from -4 to 4: the lower edge
    // at -3 leaves a gap of 1, so the origin drops to 1. The upper edge is then at 6, past the
    // view's top, and nothing more moves.
    const FloatRange edges = locationBody->Edges();
    Vector2 place = Position();
    if (const float gap = place.y + edges.min * Size() - view->Bottom(); gap > 0)
        place.y -= gap;
    // A body lower than the view keeps to the view's top.
    if (const float gap = view->Top() - (place.y + edges.max * Size()); gap > 0)
        place.y += gap;
    SetPosition(place);
    ApplyTransform();
}

void LevelBackground::OnRemoveFromSpace(Space& space) {
    screenResize.Cancel();
    itemWatch.Cancel();
    LevelContent::OnRemoveFromSpace(space);
    cameraMove.Cancel();
    cameraZoom.Cancel();
}

} // namespace KMatchThree::Meta
