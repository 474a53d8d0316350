/*
 * Poses a decoration by the height of its pivot in the camera's view. Initialize takes the camera
 * from the context, and Follow subscribes to its moves while the behaviour is enabled. Each move
 * runs Apply, which turns the height into an eased fraction and blends the switched-on properties
 * between the two poses. The first pose after Follow waits for LateUpdate. The remaining methods
 * set, swap or record the end poses without a camera.
 */
#include "game/meta/parallax_tween_animator.h"

#include "base/utilities/k_math.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/field_table.h"
#include "framework/cameras/space_camera.h"

namespace KMatchThree::Meta {

void ParallaxTweenAnimator::Describe(FieldTable<ParallaxTweenAnimator>& table) {
    using P = ParallaxTweenAnimator;
    table.Field("pivot", &P::pivot);
    table.Field("top", &P::top);
    table.Field("bottom", &P::bottom);
    table.Field("clamped", &P::clamped);
    table.Field("easing", &P::easing);
    table.Field("position", &P::position);
    table.Field("topPosition", &P::topPosition);
    table.Field("bottomPosition", &P::bottomPosition);
    table.Field("rotation", &P::rotation);
    table.Field("topRotation", &P::topRotation);
    table.Field("bottomRotation", &P::bottomRotation);
    table.Field("scale", &P::scale);
    table.Field("topScale", &P::topScale);
    table.Field("bottomScale", &P::bottomScale);
    table.Field("color", &P::color);
    table.Field("topColor", &P::topColor);
    table.Field("bottomColor", &P::bottomColor);
    table.Method("Inverse", &P::Inverse);
    table.Method("ApplyTop", &P::ApplyTop);
    table.Method("ApplyBottom", &P::ApplyBottom);
    table.Method("SetTopFromCurrent", &P::SetTopFromCurrent);
    table.Method("SetBottomFromCurrent", &P::SetBottomFromCurrent);
}

void ParallaxTweenAnimator::Initialize(const std::shared_ptr<LiveContext>& context) {
    // Cancelled before the camera is replaced, so the old one no longer drives the object even
    // when the new context is null.
    cameraMove.Cancel();
    spaceCamera = context ? context->Get<SpaceCamera>() : nullptr;
    // While disabled only the camera is stored; OnEnable starts following it later.
    if (IsActiveAndEnabled())
        Follow();
}

void ParallaxTweenAnimator::OnEnable() {
    BaseBehaviour::OnEnable();
    Follow();
}

void ParallaxTweenAnimator::OnDisable() {
    cameraMove.Cancel();
    // Drops a first pose still waiting, so it is not applied after a disable; the next Follow asks
    // for a new one.
    pending = false;
    BaseBehaviour::OnDisable();
}

void ParallaxTweenAnimator::LateUpdate() {
    // The flag is cleared as it is read, so each request gives one pose and later poses come from
    // camera moves.
    if (std::exchange(pending, false))
        Apply();
}

void ParallaxTweenAnimator::Follow() {
    cameraMove.Cancel();
    const auto camera = GetSpaceCamera();
    if (!camera)
        return;
    cameraMove = camera->onMove.Subscribe(Lifetime(), [this](Vector2) { Apply(); });
    pending = true;
}

float ParallaxTweenAnimator::Fraction() const {
    const auto camera = GetSpaceCamera();
    if (!camera || !camera->EngineCamera())
        return 0;
    const SceneObject& seen = pivot ? *pivot : Object();
    const float height = camera->EngineCamera()->WorldToViewport(Vector2(seen.Position())).y;
    // With bottom 0.25 and top 0.75, a height of 0.5 gives 0.5. Equal bounds give 0 instead of
    // dividing by zero. Bounds may be reversed: bottom 1 and top 0 turn a height of 0.25 into
    // 0.75.
    const float t = top == bottom ? 0 : KMath::Clamp01((height - bottom) / (top - bottom));
    const float eased = EasingFunctions::Ease(t, easing);
    return easing == EasingFunctions::Easing::Linear && clamped ? KMath::Clamp01(eased) : eased;
}

void ParallaxTweenAnimator::Apply() {
    const auto camera = GetSpaceCamera();
    // Tested here as well as in Fraction, whose 0 for a missing camera would otherwise throw the
    // object into its bottom pose.
    if (!camera || !camera->EngineCamera())
        return;
    const float e = Fraction();
    // Position and scale use the raw fraction, so a curve that overshoots carries them past the
    // end pose: 1.2 goes a fifth beyond the top. Angle and colour use the clamped share and stop
    // at the end.
    const float share = KMath::Clamp01(e);
    if (position)
        Object().SetLocalPosition(bottomPosition + e * (topPosition - bottomPosition));
    if (rotation) {
        // The shorter way round, in (-180, 180].
        float turn = KMath::Repeat(topRotation - bottomRotation, 360.f);
        // From 10 to 350 degrees Repeat gives 340, which becomes -20, so half the way is 0 and not
        // 180. A turn of exactly 180 stays positive.
        if (turn > 180)
            turn -= 360;
        Object().SetLocalAngle(bottomRotation + turn * share);
    }
    if (scale)
        Object().SetLocalScale(Vector3(bottomScale) +
                               e * (Vector3(topScale) - Vector3(bottomScale)));
    if (color)
        if (const auto renderer = GetSpriteRenderer())
            renderer->color = Color::Lerp(bottomColor, topColor, share);
}

void ParallaxTweenAnimator::Inverse() {
    std::swap(topPosition, bottomPosition);
    std::swap(topRotation, bottomRotation);
    std::swap(topScale, bottomScale);
}

void ParallaxTweenAnimator::ApplyTop() {
    Pose(topPosition, topRotation, topScale);
}

void ParallaxTweenAnimator::ApplyBottom() {
    Pose(bottomPosition, bottomRotation, bottomScale);
}

// Writes only the switched-on properties and leaves the colour alone. The next Apply overwrites
// the pose.
void ParallaxTweenAnimator::Pose(Vector3 localPosition, float angle, Vector3 localScale) {
    if (position)
        Object().SetLocalPosition(localPosition);
    if (rotation)
        Object().SetLocalAngle(angle);
    if (scale)
        Object().SetLocalScale(localScale);
}

// Records only the switched-on properties; the others keep their stored values, and the colour is
// never recorded.
void ParallaxTweenAnimator::SetTopFromCurrent() {
    if (position)
        topPosition = Object().LocalPosition();
    if (rotation)
        topRotation = Object().LocalAngle();
    if (scale)
        topScale = {Object().LocalScale()};
}

void ParallaxTweenAnimator::SetBottomFromCurrent() {
    if (position)
        bottomPosition = Object().LocalPosition();
    if (rotation)
        bottomRotation = Object().LocalAngle();
    if (scale)
        bottomScale = {Object().LocalScale()};
}

} // namespace KMatchThree::Meta
