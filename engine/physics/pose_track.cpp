/*
 * Keeps the two poses that a body is shown between, and tells outside moves of the object from its
 * own. Follow compares the object with the placement last seen and corrects both poses. Advance
 * replaces the poses after a step. Show follows first, then writes the blend to the object.
 */
#include "engine/physics/pose_track.h"

#include "engine/physics/solver_limits.h"
#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {

PoseTrack::Placement::Placement(const SceneObject& object)
    : localPosition(object.LocalPosition()),
      localRotation(object.LocalRotation()),
      world{SolverLimits::position.Clamp(object.Position()), object.Angle()} {}

void PoseTrack::Follow(const SceneObject& object) {
    const Placement now(object);
    // Position and angle are judged apart, so turning the object does not stop its flight.
    const auto follow = [&](auto BodyPose::* part, bool hasMovedItself) {
        if (hasMovedItself) {
            before.*part = after.*part = now.world.*part;
        } else {
            // With poses at x 1 and 2, a parent's move by 3 gives 4 and 5, and the blend between
            // them goes on.
            const auto shift = now.world.*part - seen->world.*part;
            before.*part += shift;
            after.*part += shift;
        }
    };
    follow(&BodyPose::position, !seen || now.localPosition != seen->localPosition);
    follow(&BodyPose::angle, !seen || now.localRotation != seen->localRotation);
    seen = now;
}

void PoseTrack::Advance(const BodyPose& from, const BodyPose& to) {
    before = from;
    after = to;
}

void PoseTrack::Show(SceneObject& object, float fraction) {
    Follow(object);
    const Vector2 position = before.position + (after.position - before.position) * fraction;
    object.SetPosition({position, object.Position().z});
    object.SetAngle(std::lerp(before.angle, after.angle, fraction));
    // Read back after the writing, or the next Follow would take this placing for a teleport.
    seen.emplace(object);
}

} // namespace Kovalt::inline Engine
