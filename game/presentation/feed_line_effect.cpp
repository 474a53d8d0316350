/*
 * Draws a line from an effect's position to a target that may move, then reports the arrival,
 * waits to be let go and plays the ending. Feeding takes the target, the completion and the
 * interpolator from the callbacks, and passes StepNode a function that moves the line's free end.
 */
#include "game/presentation/feed_line_effect.h"

#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/shapes/k_line_2d.h"
#include "game/presentation/effect_target_providers.h"
#include "game/presentation/node_effect.h"
#include "game/presentation/node_effect_interpolators.h"

#include <cmath>

namespace KMatchThree::inline Core {

bool FeedLineEffect::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<FeedLineEffectTag>());
}

Routine FeedLineEffect::Logic(std::shared_ptr<LiveContext> /*context*/,
                              std::shared_ptr<const EffectCallbacks> callbacks,
                              std::shared_ptr<Effect> effect) const {
    return Feeding(std::move(callbacks), std::move(effect));
}

Routine FeedLineEffect::Feeding(std::shared_ptr<const EffectCallbacks> callbacks,
                                std::shared_ptr<Effect> effect) {
    const auto [target, onComplete, interpolator] = FindNodeFlight(callbacks);
    const Lease<EffectBody> body = effect->GetEffectBody();
    // Leaving here, or for want of a line below, does not call onComplete.
    if (!target || !body)
        co_return;
    const Handle<KLine2D> line = body->Object().GetComponentInChildren<KLine2D>(Inactive::Include);
    if (!line)
        co_return;

    const Vector2 origin = effect->Position();
    interpolator->SetInitialPosition(origin);
    Vector2 end = origin;
    // Points are relative to the effect, so both at zero give a line of no length.
    line->SetPoints({Vector2(), Vector2()});
    // The line reaches from the effect to the free end, and its texture repeats along its length.
    const auto move = [&](Vector2 next) {
        // From an origin of (1, 2) to (4, 6) the span is (3, 4): point 1 goes there, and tileY
        // becomes 5.
        end = next;
        const Vector2 span = end - origin;
        line->tileY = std::sqrt(span.x * span.x + span.y * span.y);
        line->ChangePoint(1, span);
        return end;
    };
    for (;;) {
        // A body that has gone to another effect is no longer ours to draw on.
        if (!body)
            co_return;
        const NodeStep step = StepNode(*target, *interpolator, end, move);
        if (step == NodeStep::Lost)
            break;
        if (step == NodeStep::Arrived) {
            if (target->onReachTarget)
                target->onReachTarget();
            break;
        }
        co_yield NextStep;
    }
    // Reached after a lost target as well as an arrival; onReachTarget is called on arrival alone.
    if (onComplete)
        onComplete();

    // Read anew at each step, as the emitter changes the shared record. Without a record there is
    // no wait.
    if (const auto held = FindSharedEffectCallback<Callback>(*callbacks))
        while (held->hold)
            co_yield NextStep;
    // The wait may have lasted many steps, so the body is checked again before its components are
    // used.
    if (!body)
        co_return;
    if (const Handle<ContentSound> sound = body->Object().GetComponent<ContentSound>())
        sound->Play(destroyingClip);
    // The clip is waited for, the sound is not, so without a clip the routine ends here.
    if (const Handle<ContentAnimator> animator = body->Object().GetComponent<ContentAnimator>())
        if (Routine ending = animator->PlayAndWait(destroyingClip))
            co_yield std::move(ending);
}

} // namespace KMatchThree::inline Core
