#pragma once

#include "base/utilities/easing.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/scene/field_codec.h"
#include "framework/behaviours/base_behaviour.h"
#include "game/meta/level_map_location.h"

#include <memory>

namespace Kovalt::inline Spaces {
class SpaceCamera;
} // namespace Kovalt::inline Spaces

namespace KMatchThree::Meta {

using namespace Kovalt;

// Moves, turns, scales and tints its object by the height at which its pivot is seen on the
// screen, between a pose for the view's `bottom` and one for its `top` (0 at the screen's lower
// edge, 1 at its upper one). Each of the four is on only with its switch.
class ParallaxTweenAnimator final : public BaseBehaviour, public ILevelMapLocationComponent {
public:
    static void Describe(FieldTable<ParallaxTweenAnimator>& table);

    // Takes the context's camera, and follows it while it is enabled.
    void Initialize(const std::shared_ptr<LiveContext>& context) override;
    // Poses the object for where the camera is now.
    void Apply();

    // Swaps the top and bottom poses, but not the colours.
    void Inverse();
    void ApplyTop();
    void ApplyBottom();
    void SetTopFromCurrent();
    void SetBottomFromCurrent();

    // The share of the way from the bottom pose to the top one, eased.
    float Fraction() const;
    std::shared_ptr<SpaceCamera> GetSpaceCamera() const { return spaceCamera.lock(); }

    // The own object when none.
    Handle<SceneObject> pivot;
    float top = 1;
    float bottom = 0;
    // With the linear curve, the fraction stays within 0 to 1.
    bool clamped = true;
    EasingFunctions::Easing easing = EasingFunctions::Easing::Linear;
    bool position = false;
    Vector3 topPosition{0};
    Vector3 bottomPosition{0};
    bool rotation = false;
    float topRotation = 0;
    float bottomRotation = 0;
    bool scale = false;
    Scale3 topScale{Vector3(1)};
    Scale3 bottomScale{Vector3(1)};
    bool color = false;
    Color topColor = Color::white;
    Color bottomColor = Color::white;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A body is placed after its decorations learn their context, so the first pose waits.
    void LateUpdate() override;

private:
    void Follow();
    void Pose(Vector3 localPosition, float angle, Vector3 localScale);

    std::weak_ptr<SpaceCamera> spaceCamera;
    Subscription cameraMove;
    bool pending = false;
};

} // namespace KMatchThree::Meta
