/*
 * Maps points between world, viewport and screen, and keeps the active cameras in a roster that
 * All sorts into drawing order. Enabling, disabling, moving and zooming raise one shared event.
 * Screen conversions go through the viewport ones, which depend on the shape of the current
 * platform's screen.
 */
#include "engine/drawing/camera.h"

#include "engine/drawing/scene_painter.h"
#include "engine/platform/platform.h"
#include "engine/scene/field_table.h"
#include "engine/scene/roster.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {
namespace {

constexpr float leastHalfHeight = 1e-4f;
constexpr float greatestHalfHeight = 1e9f;

// A type of its own gives this event its own slot in Global.
struct CameraChanged : Event<> {};

Vector2 ScreenSize() {
    return Platform::Current().Screen().Size();
}

} // namespace

void Camera::Describe(FieldTable<Camera>& table) {
    table.Property("halfHeight", &Camera::HalfHeight, &Camera::SetHalfHeight);
    table.Field("order", &Camera::order);
    table.Field("clears", &Camera::clears);
    table.Field("background", &Camera::background);
    table.Field("showsWorld", &Camera::showsWorld);
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras = Roster<Camera>::Members();
    // Stable, so that cameras of equal order keep their order in the roster.
    std::ranges::stable_sort(cameras, {}, &Camera::order);
    return cameras;
}

Handle<Camera> Camera::Main() {
    Camera* last = nullptr;
    for (Camera* const camera : All())
        if (camera->showsWorld)
            last = camera;
    return last;
}

Event<>& Camera::OnAnyChanged() {
    return Global<CameraChanged>();
}

void Camera::SetHalfHeight(float value) {
    // Infinity is clamped to the upper limit, but NaN would pass through std::clamp, so it leaves
    // the old value in place.
    if (!std::isnan(value))
        halfHeight = std::clamp(value, leastHalfHeight, greatestHalfHeight);
    if (IsActiveAndEnabled())
        OnAnyChanged().Raise();
}

float Camera::Aspect() const {
    const Vector2 screen = ScreenSize();
    return screen.x / screen.y;
}

float Camera::PixelSize() const {
    // The screen's height spans twice halfHeight: with 5 and 1000 pixels, a pixel is 0.01 units.
    return 2 * halfHeight / ScreenSize().y;
}

Vector2 Camera::ScreenToWorld(Vector2 point) const {
    return ViewportToWorld(point / ScreenSize());
}

Vector2 Camera::WorldToScreen(Vector2 point) const {
    return WorldToViewport(point) * ScreenSize();
}

Vector2 Camera::ViewportToWorld(Vector2 point) const {
    // Viewport 0 to 1 becomes -1 to 1 around the centre: an x of 0.75 gives 0.5, half way to the
    // right edge.
    const Vector3 offset((point * 2.f - 1.f) * HalfSize(), 0);
    return Object().Position() + RotationZ(Object().Angle()) * offset;
}

Vector2 Camera::WorldToViewport(Vector2 point) const {
    return (Vector2(WorldToView(Aspect()) * Vector4(point, 0, 1)) + 1.f) / 2.f;
}

glm::mat4 Camera::WorldToView(float aspect) const {
    // GLM multiplies each step on the right, so a point meets them in reverse: moved relative to
    // the camera, turned back by its angle, then scaled.
    glm::mat4 view = glm::scale(glm::mat4(1), {1 / (halfHeight * aspect), 1 / halfHeight, 1});
    view = glm::rotate(view, glm::radians(-Object().Angle()), {0, 0, 1});
    return glm::translate(view, -Object().Position());
}

Image Camera::TakePicture(int width, int height) const {
    if (width <= 0 || height <= 0)
        throw ArgumentError("A picture needs at least one pixel");
    if (!Platform::Current().CanDraw())
        return Image(width, height, clears ? background : Color::clear);
    return ScenePainter::Instance().DrawPicture(*this, width, height);
}

void Camera::OnEnable() {
    Roster<Camera>::Join(*this);
    moveWatch = Object().onMoved.Subscribe([] { OnAnyChanged().Raise(); });
    // Comes after joining the roster, so that a listener calling All finds this camera.
    OnAnyChanged().Raise();
}

void Camera::OnDisable() {
    Roster<Camera>::Leave(*this);
    moveWatch.Cancel();
    OnAnyChanged().Raise();
}

} // namespace Kovalt::inline Engine
