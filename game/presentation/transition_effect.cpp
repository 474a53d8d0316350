/*
 * Flies an effect's body along a bent path to its destination, with the settings read from the
 * body. Logic picks the matching callback record, or a default one, and hands over to Flying. That
 * copies the settings, draws its random values once and then, in each step, derives position, size
 * and direction from a progress t that runs from 0 to 1. After the loop it places the body
 * exactly, plays the hit sound and clip and calls onComplete. A flight that loses its effect or
 * body on the way ends without that call.
 */
#include "game/presentation/transition_effect.h"

#include "base/utilities/k_math.h"
#include "base/utilities/vector_extensions.h"
#include "engine/scene/field_table.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/pages/page.h"
#include "framework/spaces/space_time.h"

#include <algorithm>
#include <optional>

namespace KMatchThree::inline Core {
namespace {

// Authored as [min, max].
template <FloatRange TransitionEffectInfo::* member>
void RangeField(FieldTable<TransitionEffectInfo>& table, std::string name) {
    table.Property(
        std::move(name),
        [](const TransitionEffectInfo& info) {
            return Vector2((info.*member).min, (info.*member).max);
        },
        [](TransitionEffectInfo& info, Vector2 range) {
            info.*member = FloatRange(range.x, range.y);
        });
}

} // namespace

void TransitionEffectInfo::Describe(FieldTable<TransitionEffectInfo>& table) {
    RangeField<&TransitionEffectInfo::speed>(table, "speed");
    RangeField<&TransitionEffectInfo::offsetDistace>(table, "offsetDistace");
    RangeField<&TransitionEffectInfo::offsetAngle>(table, "offsetAngle");
    table.Field("easing", &TransitionEffectInfo::easing);
    table.Field("scale", &TransitionEffectInfo::scale);
    table.Field("rotate", &TransitionEffectInfo::rotate);
}

bool TransitionEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<TransitionEffectInfo>());
}

Routine TransitionEffectLogicProvider::Logic(std::shared_ptr<LiveContext> /*context*/,
                                             std::shared_ptr<const EffectCallbacks> callbacks,
                                             std::shared_ptr<Effect> effect) const {
    return Flying(callbacks ? FindEffectCallback<Callback>(*callbacks) : Callback(),
                  std::move(effect));
}

Routine TransitionEffectLogicProvider::Flying(Callback record, std::shared_ptr<Effect> effect) {
    const Lease<EffectBody> body = effect->GetEffectBody();
    const Handle<TransitionEffectInfo> found =
        body ? body->Object().GetComponent<TransitionEffectInfo>() : nullptr;
    if (!found)
        co_return;
    // A pooled body may serve another effect before this one ends; the flight keeps its own copy.
    const TransitionEffectInfo& info = *found;
    const EasingFunctions::Easing easing = info.easing;
    const AnimationCurve scale = info.scale;
    const bool rotate = info.rotate;

    // The hold lives in the coroutine's frame, so an early return drops it just as the normal end
    // does. It still stands while the hit clip plays and onComplete runs.
    std::optional<Page::ActiveAnimation> pagesWait;
    if (record.holdPages)
        pagesWait.emplace(Page::NewActiveAnimation());
    if (record.setupBody)
        record.setupBody(*body);

    const Vector2 start = effect->Position();
    const Vector2 destination = record.destinationPoint;
    KRandom& random = effect->Random();
    // The order of the draws, angle, length, speed, matters: swapping them would give another
    // flight from the same random state.
    const float angle = random.Range(info.offsetAngle.min, info.offsetAngle.max);
    const float length = random.Range(info.offsetDistace.min, info.offsetDistace.max);
    const Vector2 offset = Rotate(Vector2(1, 0), angle) * length;
    const float speed = random.Range(info.speed.min, info.speed.max);
    // An estimate of the path's length: the straight distance plus the whole bend. With a distance
    // of 3, a bend of 1 and a speed of 2, the rate is 2 / 4 = 0.5, a flight of 2 seconds.
    const float way = FastMagnitude(destination - start) + FastMagnitude(offset);
    // A path of no length, or a speed that would never arrive, ends at the first advance: an
    // emitter that waits for the arrival must not wait for ever.
    const bool atOnce = !(way > 0) || !(speed > 0);
    // Progress per second. The tests above are negated comparisons, so a NaN also counts as
    // arriving at once, and a zero length is never divided by.
    const float rate = atOnce ? 0 : speed / way;
    const SpaceTime& clock = effect->Time();

    for (float t = 0;;) {
        const Vector2 previous = effect->Position();
        const float eased = EasingFunctions::Ease(t, easing);
        // Position takes the clamped value, so an easing that overshoots cannot carry the body
        // past its aim, while the scale curve still sees the overshoot.
        const float k = KMath::Clamp01(eased);
        // The aim is the destination shifted by a bend that fades with t. From (0, 0) to (4, 0)
        // with offset (0, 2) and linear easing, t = 0.5 aims at (4, 1) and puts the body halfway
        // there, at (2, 0.5).
        effect->SetPosition(start + (destination + offset * (1 - t) - start) * k);
        effect->SetSize(scale.Evaluate(eased));
        if (rotate)
            effect->SetDirection(Angle(effect->Position() - previous, true));
        co_yield NextStep;
        if (!effect->IsAlive() || !body)
            co_return;
        const float delta =
            record.atLeastRealTime ? std::max(clock.Delta(), clock.RealDelta()) : clock.Delta();
        // Even a flight that arrives at once has shown its starting pose for one step by now.
        t = atOnce ? 1 : t + delta * rate;
        if (t >= 1)
            break;
    }

    // The loop leaves before drawing t = 1, so the final pose is set here.
    effect->SetPosition(destination);
    effect->SetSize(scale.Evaluate(1));
    if (const Handle<ContentSound> sound = body->Object().GetComponent<ContentSound>())
        sound->Play(hitClip);
    if (const Handle<ContentAnimator> animator = body->Object().GetComponent<ContentAnimator>())
        if (Routine hit = animator->PlayAndWait(hitClip))
            co_yield std::move(hit);
    if (record.onComplete)
        record.onComplete();
}

} // namespace KMatchThree::inline Core
