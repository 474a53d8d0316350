/*
 * Fits a rectangle to the screen, keeps it over the view of a camera, and draws the graphics below
 * it. The setters end in FitScreen or FollowCamera, and both do nothing unless the canvas is
 * enabled, has a rectangle and finds no other canvas above it. FitScreen settles the size and then
 * the transform, while FollowCamera also runs alone when a camera changes. Drawing goes down the
 * hierarchy depth first, multiplying opacities and nesting clips, and stops at objects that have a
 * canvas themselves.
 */
#include "engine/ui/canvas.h"

#include "engine/drawing/draw_list.h"
#include "engine/platform/platform.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/roster.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

float GroupAlpha(const SceneObject& object) {
    // The clamp keeps an inner group from undoing an outer one: below an alpha of .5, an alpha of
    // 2 still gives .5.
    const CanvasGroup* const group = FindEnabled<CanvasGroup>(object);
    return group ? std::clamp(group->alpha, 0.f, 1.f) : 1;
}

// False when the object does not clip.
bool PushClipOf(const SceneObject& object, DrawList& list) {
    const bool clips = object.Rectangle() && FindEnabled<RectClip>(object);
    if (clips)
        list.PushClip(object.Rectangle()->LocalRect(), object.LocalToWorld());
    return clips;
}

void DrawFrom(const SceneObject& object, DrawList& list, float opacity) {
    opacity *= GroupAlpha(object);
    // Opacities are multiplied on the way down, so nothing below could show again. Leaving before
    // the clip is pushed keeps pushes and pops in balance.
    if (!(opacity > 0))
        return;
    const bool clips = PushClipOf(object, list);
    ForEachEnabled<Graphic>(object, [&](Graphic& graphic) { graphic.Draw(list, opacity); });
    for (std::size_t index = 0; index < object.ChildCount(); ++index)
        if (const SceneObject& child = object.Child(index);
            child.IsActiveSelf() && !child.GetComponent<Canvas>())
            DrawFrom(child, list, opacity);
    // Popped after the children, so that the clip holds for the whole branch.
    if (clips)
        list.PopClip();
}

} // namespace

void Canvas::Describe(FieldTable<Canvas>& table) {
    table.Property("camera", &Canvas::AssignedCamera, &Canvas::SetCamera);
    table.Property("planeDistance", &Canvas::PlaneDistance, &Canvas::SetPlaneDistance);
    table.Property("referenceSize", &Canvas::ReferenceSize, &Canvas::SetReferenceSize);
}

std::vector<Canvas*> Canvas::All() {
    return Roster<Canvas>::Members();
}

void Canvas::SetCamera(Handle<Camera> camera) {
    assignedCamera = std::move(camera);
    FitScreen();
}

Camera* Canvas::CurrentCamera() const {
    // The outermost canvas decides for those nested in it, whose own assignment is not looked at.
    if (Camera* const assigned = Outermost().assignedCamera.Get())
        return assigned;
    const std::vector<Camera*> cameras = Camera::All();
    return cameras.empty() ? nullptr : cameras.back();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance = distance;
    FollowCamera();
}

void Canvas::SetReferenceSize(Vector2 size) {
    // FollowCamera divides by the height that comes of this, so neither side may be 0. NaN becomes
    // 1 as well.
    referenceSize = {std::max(1.f, size.x), std::max(1.f, size.y)};
    FitScreen();
}

void Canvas::FitScreen() {
    if (!PlacesItself())
        return;
    const Vector2 pixels = Platform::Current().Screen().Size();
    // The larger ratio wins, so neither side falls below the reference. For 1080 by 1920 on a
    // screen of 2160 by 2560, the ratios are .5 and .75, and the size becomes 1620 by 1920.
    const Vector2 needed = referenceSize / pixels;

    RectTransform& rectangle = *Object().Rectangle();
    // FollowCamera puts the pivot where the camera is, so it must be the middle for the rectangle
    // to cover the view.
    rectangle.SetPivot(Vector2(.5f));
    const Vector2 size = pixels * std::max(needed.x, needed.y);
    // The scale comes first, so that what hears of its new size finds itself where it will stay.
    FollowCamera(size.y);
    rectangle.SetSize(size);
    FollowCamera();
}

Rect Canvas::Bounds() const {
    const RectTransform* const rectangle = Object().Rectangle();
    return BoundsOf(rectangle ? rectangle->LocalRect() : Rect(), Object().LocalToWorld());
}

void Canvas::Draw(DrawList& list, const Camera&) {
    // The clips pushed here end with this renderer.
    float opacity = 1;
    // Starts at the parent because DrawFrom counts the object's own group and clip. This is how a
    // nested canvas still fades and is cut with what lies above it.
    for (const SceneObject* above = Object().Parent(); above; above = above->Parent()) {
        opacity *= GroupAlpha(*above);
        PushClipOf(*above, list);
    }
    DrawFrom(Object(), list, opacity);
}

void Canvas::Awake() {
    if (!Object().Rectangle())
        Object().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Roster<Canvas>::Join(*this);
    // The callback holds a bare pointer to this canvas, so OnDisable cancels it.
    cameraWatch = Camera::OnAnyChanged().Subscribe([this] { FollowCamera(); });
    FitScreen();
}

void Canvas::OnDisable() {
    Roster<Canvas>::Leave(*this);
    cameraWatch.Cancel();
}

const Canvas& Canvas::Outermost() const {
    const SceneObject* const parent = Object().Parent();
    const Handle<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return outer ? outer->Outermost() : *this;
}

bool Canvas::PlacesItself() const {
    return IsActiveAndEnabled() && Object().Rectangle() && &Outermost() == this;
}

// It runs while the camera is being moved, so it resizes nothing and thereby sets off no hook.
void Canvas::FollowCamera() {
    if (const RectTransform* const rectangle = Object().Rectangle())
        FollowCamera(rectangle->Size().y);
}

void Canvas::FollowCamera(float height) {
    // Setting the transform below can lead back here; isFollowing ends such a call at once.
    const Camera* const camera = PlacesItself() && !isFollowing ? CurrentCamera() : nullptr;
    // A camera inside the canvas would be moved along with it, and the two would chase each other.
    if (!camera || camera->Object().IsWithin(Object()))
        return;
    isFollowing = true;
    SceneObject& own = Object();
    // World units per design pixel: a half height of 5 and a height of 2000 give .005.
    const float scale = 2 * camera->HalfHeight() / height;
    // The parent's scale is divided out, so that the scale holds in the world: below a parent of
    // scale 2, the local one is halved.
    own.SetLocalScale(Vector3(scale) / (own.Parent() ? own.Parent()->WorldScale() : Vector3(1)));
    own.SetAngle(camera->Object().Angle());
    own.SetPosition(camera->Object().Position() + Vector3(0, 0, planeDistance));
    isFollowing = false;
}

} // namespace Kovalt::inline Engine
