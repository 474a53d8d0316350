#pragma once

#include "engine/math/quaternion.h"

#include <optional>

namespace Kovalt::inline Engine {

class SceneObject;

// A place in the world's plane, with an angle in degrees.
struct BodyPose {
    Vector2 position;
    float angle = 0;
};

// A body's poses before and after the latest step. Its object is shown between the two, and never
// feeds back into them unless someone else has moved it.
class PoseTrack {
public:
    // Takes in what was done to the object since it was last seen. A move of its own teleports the
    // body; a move of its parents carries the body along without disturbing its flight.
    void Follow(const SceneObject& object);
    const BodyPose& Latest() const { return after; }
    // `from` is the latest pose as the solver took it: within its limits, less any whole turns.
    void Advance(const BodyPose& from, const BodyPose& to);
    // Places the object at a fraction of the latest step.
    void Show(SceneObject& object, float fraction);

private:
    struct Placement {
        explicit Placement(const SceneObject& object);

        Vector2 localPosition;
        Quaternion localRotation;
        BodyPose world;
    };

    BodyPose before;
    BodyPose after;
    std::optional<Placement> seen;
};

} // namespace Kovalt::inline Engine
