#include "game/scripts/helper_hand.h"

#include "base/utilities/easing.h"
#include "base/utilities/k_math.h"
#include "framework/animation/animation_sampler.h"
#include "framework/animation/content_animator.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"

#include <algorithm>
#include <cmath>

namespace KMatchThree::inline Core {
namespace {

bool HoldsAnyOf(const Slot& slot, const std::vector<std::shared_ptr<SlotContent>>& contents) {
    return std::ranges::any_of(slot.GetAllContent(), [&contents](const auto& content) {
        return std::ranges::find(contents, content) != contents.end();
    });
}

// 0 at the start, 1 half way, 0 again at 2: the way there and back.
float PingPong(float t) {
    return std::clamp(1 - std::abs(KMath::Repeat(t, 2.f) - 1), 0.f, 1.f);
}

float StepDelta(const std::weak_ptr<SpaceTime>& clock) {
    const auto time = clock.lock();
    return time ? time->Delta() : 0;
}

} // namespace

void HelperHand::Animate(const MatchThreeGameplay::Move& move,
                         const std::shared_ptr<Field>& field) {
    const auto set = field ? field->GetSlots() : nullptr;
    if (!set)
        return;
    const auto foundA = set->all.find(move.A);
    const auto foundB = set->all.find(move.B);
    if (foundA == set->all.end() || foundB == set->all.end())
        return;
    std::shared_ptr<Slot> from = foundA->second;
    std::shared_ptr<Slot> to = foundB->second;
    // The finger starts on the chip that is not yet in line, and pushes it into the other's cell.
    if (move.solution && HoldsAnyOf(*from, move.solution->contents))
        std::swap(from, to);
    std::ignore = field->coroutine.Run(Animation(this, from->Position(), to->Position(), field));
}

Routine HelperHand::Animation(Handle<HelperHand> hand, Vector2 from, Vector2 to,
                              std::weak_ptr<Field> field) {
    const Lease<HelperHand> lease(hand);
    if (!lease)
        co_return;
    lease->Object().SetLocalPosition({from.x, from.y, 0});

    bool nextTurn = false;
    Subscription turns;
    std::weak_ptr<SpaceTime> clock;
    if (const auto board = field.lock()) {
        if (const auto gameplay = board->Gameplay())
            turns = gameplay->onNextTurn.Subscribe([&nextTurn] { nextTurn = true; });
        clock = board->GetContext()->GetArgument<SpaceTime>();
    }

    const Handle<ContentAnimator> animator = lease->Object().GetComponent<ContentAnimator>();
    const Handle<AnimationSampler> sampler = lease->Object().GetComponent<AnimationSampler>();
    if (animator)
        animator->Play("Show");
    const float speed = sampler && sampler->Length() > 0 ? 1 / sampler->Length() : 1;
    if (sampler) {
        // A body from the pool may stand where its last lesson left it.
        sampler->SetTime(0);
        sampler->Refresh();
    }

    // A hand whose board has gone, or which was killed and maybe emitted again, is left alone.
    float t = 0;
    while (!nextTurn) {
        if (!lease || !Exists(field))
            co_return;
        const float e = EasingFunctions::InOutCubic(PingPong(t));
        const Vector2 at = from + (to - from) * e;
        lease->Object().SetLocalPosition({at.x, at.y, 0});
        if (sampler)
            sampler->SetTime(KMath::Repeat(t / 2, 1.f));
        t += StepDelta(clock) * speed * .5f;
        co_yield NextStep;
    }
    turns.Cancel();
    if (animator && lease)
        co_yield animator->PlayAndWait("Hide");
    if (const Handle<HelperHand> own = lease.ToHandle())
        own->Kill();
}

} // namespace KMatchThree::inline Core
