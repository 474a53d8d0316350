#pragma once

#include "engine/math/vector.h"
#include "engine/platform/headless_platform.h"

#include <functional>
#include <vector>

namespace Kovalt::inline Engine {
class Camera;
class SceneObject;
} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {
class Field;
} // namespace KMatchThree::inline Core

// Touches on the screen of a headless game, as a player's finger makes them: the tests and the
// playtest bot both press buttons and swipe chips through these.
namespace KMatchThree::Play {

using namespace Kovalt;

// Where a point given in cells from the centre of the board's cell (0, 0) lies on the screen,
// through the board's transform and the camera's.
Vector2 OnScreen(const Field& field, const Camera& camera, Vector2 cells);
// Where an object of the interface stands on the screen, through the camera of its canvas.
Vector2 OnScreen(const SceneObject& object);

// One finger on the platform. Between its events it lets the game run the given number of frames.
class Finger {
public:
    Finger(HeadlessPlatform& platform, std::function<void(int frames)> frames, int id = 0)
        : platform(platform), frames(std::move(frames)), id(id) {}

    // Lands on the point, lifts two frames later, and waits `after` frames.
    void Tap(Vector2 point, int after = 1) const;
    // Lands at path(0), moves to path(t) over four frames and lifts at path(1).
    void Drag(const std::function<Vector2(float t)>& path) const;
    // Lands on the first point, moves on to each of the others in `steps` even steps of a frame
    // each, and lifts on the last. A single point is a long press without a move.
    void DragAlong(const std::vector<Vector2>& points, int steps = 2) const;

private:
    HeadlessPlatform& platform;
    std::function<void(int)> frames;
    int id;
};

} // namespace KMatchThree::Play
