/*
 * Flies a node body to a target that may move, one step per resume, and then plays its ending. Two
 * providers do this through coroutines that share StepNode for the movement and PlayEnd for the
 * last clip, sound and trails. They differ in where their parts come from: one collects them from
 * separate records through FindNodeFlight and fills in a default motion, the other takes them from
 * a single record and throws at the point where a missing one is needed. In both, the interpolator
 * learns the start before the first step, and completion is reported before the trails fade.
 */
#include "game/presentation/node_effect.h"

#include "engine/core/errors.h"
#include "engine/particles/trail_renderer.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/spaces/space_time.h"
#include "game/presentation/effect_target_providers.h"
#include "game/presentation/node_effect_interpolators.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// Starts the end clip and sound, and gives the wait for the trails to fade, on the effect's clock:
// an empty routine when the body has none.
Routine PlayEnd(const Lease<EffectBody>& body, const Effect& effect) {
    if (!body)
        return {};
    const SceneObject& root = body->Object();
    if (const Handle<ContentAnimator> animator = root.GetComponent<ContentAnimator>())
        animator->Play(NodeEffect::destroyingClip);
    if (const Handle<ContentSound> sound = root.GetComponent<ContentSound>())
        sound->Play(NodeEffect::destroyingClip);
    // Below zero means that no enabled trail was found, so a trail of time 0 still gives a wait.
    // Enabled trails of 0.3 and 0.5 s beside a disabled one of 2 s give 0.5 s.
    float longest = -1;
    for (const Handle<TrailRenderer>& trail : root.GetComponentsInChildren<TrailRenderer>())
        if (trail->IsEnabled())
            longest = std::max(longest, trail->time);
    if (longest < 0)
        return {};
    return effect.Time().Wait(longest);
}

} // namespace

NodeFlight FindNodeFlight(const std::shared_ptr<const EffectCallbacks>& callbacks) {
    NodeFlight flight;
    if (!callbacks || callbacks->empty())
        return flight;
    flight.target = FindSharedEffectCallback<EffectTargetProvider>(*callbacks);
    // The flight does not start without a target, so the other two parts are then left empty.
    if (!flight.target)
        return flight;
    flight.onComplete = FindEffectCallback<CompleteCallback>(*callbacks).onComplete;
    flight.interpolator = FindSharedEffectCallback<NodeEffectInterpolator>(*callbacks);
    // With an acceleration of 0 the speed stays where the range starts.
    if (!flight.interpolator)
        flight.interpolator =
            std::make_shared<NodeEffectLinearInterpolator>(FloatRange(NodeEffect::defaultSpeed), 0);
    return flight;
}

NodeStep StepNode(EffectTargetProvider& target, NodeEffectInterpolator& interpolator,
                  Vector2 current, const std::function<Vector2(Vector2)>& move) {
    if (!target.HasTarget())
        return NodeStep::Lost;
    // Read once, so that the move and the arrival test use the same point.
    const Vector2 goal = target.GetPosition();
    // Comes before the position is asked for: the linear motion updates its speed here and the
    // curve its time, and both use the new value at once.
    interpolator.OnFrame();
    // Arrival is judged by what the move gives back, not by the point that was asked for.
    const Vector2 reached = move(interpolator.GetNextPosition(current, goal));
    return NodeReached(reached, goal) ? NodeStep::Arrived : NodeStep::Moved;
}

bool NodeEffect::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<NodeEffectTag>());
}

Routine NodeEffect::Logic(std::shared_ptr<LiveContext> /*context*/,
                          std::shared_ptr<const EffectCallbacks> callbacks,
                          std::shared_ptr<Effect> effect) const {
    return Flying(std::move(callbacks), std::move(effect));
}

Routine NodeEffect::Flying(std::shared_ptr<const EffectCallbacks> callbacks,
                           std::shared_ptr<Effect> effect) {
    const auto [target, onComplete, interpolator] = FindNodeFlight(callbacks);
    if (!target)
        co_return;
    // The curve motion draws its whole path from this point, so it must be known before the first
    // step.
    interpolator->SetInitialPosition(effect->Position());

    // The captured reference is to the coroutine's own parameter, which lives in its frame and
    // stays valid over every yield.
    const auto move = [&effect](Vector2 next) {
        effect->SetPosition(next);
        return effect->Position();
    };
    // The first step comes before any yield, so a node emitted on its target arrives without
    // waiting a frame.
    for (;;) {
        const NodeStep step = StepNode(*target, *interpolator, effect->Position(), move);
        if (step == NodeStep::Lost)
            break;
        if (step == NodeStep::Arrived) {
            if (target->onReachTarget)
                target->onReachTarget();
            break;
        }
        co_yield NextStep;
    }
    // Reached after an arrival and after a lost target alike, and ahead of the fading, so the
    // emitter does not wait for the trails.
    if (onComplete)
        onComplete();
    // PlayEnd starts the clip and sound even when it gives back an empty routine; only the wait is
    // then left out.
    if (Routine fading = PlayEnd(effect->GetEffectBody(), *effect))
        co_yield std::move(fading);
}

bool NodeEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<NodeEffectTag>());
}

Routine NodeEffectLogicProvider::Logic(std::shared_ptr<LiveContext> /*context*/,
                                       std::shared_ptr<const EffectCallbacks> callbacks,
                                       std::shared_ptr<Effect> effect) const {
    return Flying(std::move(callbacks), std::move(effect));
}

// A coroutine, so that a missing part is logged by the runner and ends this provider only.
Routine NodeEffectLogicProvider::Flying(std::shared_ptr<const EffectCallbacks> callbacks,
                                        std::shared_ptr<Effect> effect) {
    // Without a record of this kind the provider ends here and leaves the body where it is.
    const auto found = callbacks ? CastOne<Callback>(*callbacks) : nullptr;
    if (!found)
        co_return;
    const Callback& record = *found;
    // The target and the motion are needed by every step and are checked before the first. The two
    // actions are checked only when they are due, so a flight that loses its target never needs an
    // arrival action.
    if (!record.targetProvider)
        throw NullReferenceError("The node's record has no target");
    if (!record.interpolator)
        throw NullReferenceError("The node's record has no motion");
    record.interpolator->SetInitialPosition(effect->Position());
    const auto move = [&effect](Vector2 next) {
        effect->SetPosition(next);
        return effect->Position();
    };
    for (;;) {
        const NodeStep step =
            StepNode(*record.targetProvider, *record.interpolator, effect->Position(), move);
        if (step == NodeStep::Lost)
            break;
        if (step == NodeStep::Arrived) {
            if (!record.onReachTarget)
                throw NullReferenceError("The node's record has no arrival");
            record.onReachTarget();
            break;
        }
        co_yield NextStep;
    }
    // A throw here comes after the flight but before PlayEnd, so the end clip does not start.
    if (!record.onComplete)
        throw NullReferenceError("The node's record has no completion");
    record.onComplete();
    if (Routine fading = PlayEnd(effect->GetEffectBody(), *effect))
        co_yield std::move(fading);
}

} // namespace KMatchThree::inline Core
