/*
 * Turns board cells and interface objects into screen points and plays touches on them. A gesture
 * is a landing, optional moves and a lift under one id, with frames run after every event so that
 * the game can react before the next one.
 */
#include "tools/play/fingers.h"

#include "engine/drawing/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/board/field.h"
#include "game/board/slot.h"

namespace KMatchThree::Play {

Vector2 OnScreen(const Field& field, const Camera& camera, Vector2 cells) {
    // Half a cell is added because whole cell numbers stand for centres: (0, 0) becomes half a
    // slot offset from the board's origin, and (1, 0) one and a half across.
    const Vector2 local = (cells + Vector2(.5f)) * Slot::Offset;
    const Vector3 world = field.Root()->TransformPoint({local.x, local.y, 0});
    return camera.WorldToScreen({world.x, world.y});
}

Vector2 OnScreen(const SceneObject& object) {
    const Handle<Canvas> canvas = object.GetComponentInParent<Canvas>();
    const Handle<Camera> camera = canvas ? canvas->CurrentCamera() : Camera::Main();
    return camera->WorldToScreen(object.Position());
}

void Finger::Tap(Vector2 point, int after) const {
    platform.TouchDown(point, id);
    frames(2);
    platform.TouchUp(point, id);
    frames(after);
}

// Asks for the path anew at t = 0.25, 0.5, 0.75 and 1, between frames; the whole drag takes six
// frames.
void Finger::Drag(const std::function<Vector2(float)>& path) const {
    constexpr int steps = 4;
    platform.TouchDown(path(0), id);
    frames(1);
    for (int step = 1; step <= steps; ++step) {
        platform.TouchMove(path(static_cast<float>(step) / steps), id);
        frames(1);
    }
    platform.TouchUp(path(1), id);
    frames(1);
}

void Finger::DragAlong(const std::vector<Vector2>& points, int steps) const {
    if (points.empty())
        return;
    platform.TouchDown(points.front(), id);
    frames(1);
    for (std::size_t leg = 1; leg < points.size(); ++leg)
        for (int step = 1; step <= steps; ++step) {
            // Reaches exactly 1 on the last step, so the finger touches every point before turning
            // to the next; two steps give 0.5 and 1.
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            platform.TouchMove(points[leg - 1] + (points[leg] - points[leg - 1]) * t, id);
            frames(1);
        }
    platform.TouchUp(points.back(), id);
    frames(1);
}

} // namespace KMatchThree::Play
