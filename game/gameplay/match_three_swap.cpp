/*
 * Carries out a player's swap of two slots and fires the bombs that a player's action sets off. A
 * request passes the turn checks and then runs as a routine on the field. With a recipe, one chip
 * slides onto the other and a chip mix is added; otherwise the two exchange places, and the
 * exchange stands if a bomb fired or a match came out, or is animated back. A scope object keeps
 * the swapping flag and both position locks set meanwhile, so a second swap cannot start. Only a
 * success counts as a turn.
 */
#include "base/serialization/serializator.h"
#include "base/utilities/easing.h"
#include "base/utilities/pair.h"
#include "engine/app/frame_time.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KMatchThree::inline Core {
namespace {

// Lets the chips go and ends the swap however the routine ends, also when it is stopped.
class SwapScope {
public:
    SwapScope(MatchThreeGameplay& gameplay, std::shared_ptr<Chip> a, std::shared_ptr<Chip> b)
        : gameplay(&gameplay), chips{std::move(a), std::move(b)} {
        gameplay.swapping = true;
        for (const auto& chip : chips)
            chip->lockPosition = true;
    }
    SwapScope(const SwapScope&) = delete;
    SwapScope& operator=(const SwapScope&) = delete;
    ~SwapScope() {
        for (const auto& chip : chips)
            chip->lockPosition = false;
        gameplay->swapping = false;
    }

private:
    MatchThreeGameplay* gameplay;
    // Shared ownership, because a chip may be destroyed during the swap and the destructor still
    // has to write to it.
    std::shared_ptr<Chip> chips[2];
};

// The side under which the neighbour map lists the slot; Null when it does not.
Side SideOf(const Slot& from, const Slot& to) {
    // The map holds weak pointers. An expired neighbour locks to null, which never equals the
    // address of a slot.
    for (const auto& [side, near] : from.nearSlot)
        if (near.lock().get() == &to)
            return side;
    return Side::Null;
}

bool Alive(const std::shared_ptr<Slot>& slot) {
    return slot && slot->IsAlive();
}

} // namespace

void MatchThreeGameplay::SwapByPlayer(const std::shared_ptr<Slot>& slotA,
                                      const std::shared_ptr<Slot>& slotB) {
    // These conditions concern the state of the turn. Whether the two slots can be swapped with
    // each other is decided when the routine starts.
    if (IsLevelComplete() || !IsWaitingForPlayerTurn() || IsInputLocked() || !Alive(slotA) ||
        !Alive(slotB))
        return;
    if (const auto board = GetField())
        std::ignore = board->coroutine.Run(SwapByPlayerRoutine(slotA, slotB));
}

void MatchThreeGameplay::SwapByPlayer(const std::shared_ptr<Slot>& slot, Side side) {
    // A missing slot or neighbour is passed on as null and turned away by the Alive checks of the
    // other overload.
    SwapByPlayer(slot, slot ? (*slot)[side] : nullptr);
}

// True refuses the action. All slots are checked for being alive and interactable before the
// content of any is read. An empty span is refused only by the two general conditions.
bool MatchThreeGameplay::TurnBlocker(std::span<const std::shared_ptr<Slot>> slots) const {
    if (!IsPlaying() || !AllowToMove())
        return true;
    for (const auto& slot : slots)
        if (!Alive(slot) || !slot->IsInteractable())
            return true;
    for (const auto& slot : slots)
        if (!std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent()))
            return true;
    return false;
}

std::shared_ptr<ChipMixRecipe> MatchThreeGameplay::FindRecipe(const Chip& a, const Chip& b) const {
    const Pair<std::string> chips(a.ID(), b.ID());
    // The first recipe for the pair decides. If its mix is not found, the result is null, and a
    // later recipe for the same pair is not tried.
    for (const auto& recipe : mixes)
        if (recipe && recipe->pair() == chips)
            // A recipe whose mix the catalogue lacks is passed over: the chips are swapped.
            return LevelContent::GetItem<ChipMix>(recipe->mix) ? recipe : nullptr;
    return nullptr;
}

Routine MatchThreeGameplay::SwapByPlayerRoutine(std::shared_ptr<Slot> a, std::shared_ptr<Slot> b) {
    const std::shared_ptr<Slot> pair[] = {a, b};
    // TurnBlocker comes before the distance, since it rules out null slots before their
    // coordinates are read. Distance 1 alone is not enough: each slot must also list the other as
    // a neighbour on a straight side.
    if (swapping || a == b || TurnBlocker(pair) ||
        a->coordinate.FourSideDistanceTo(b->coordinate) != 1 ||
        !Sides::IsStraight(SideOf(*a, *b)) || !Sides::IsStraight(SideOf(*b, *a)))
        co_return;
    const auto board = GetField();
    if (!board)
        co_return;

    // The unchecked casts rely on TurnBlocker, which has just found a Chip in both slots, with no
    // suspension in between.
    const auto chipA = std::static_pointer_cast<Chip>(a->GetCurrentContent());
    const auto chipB = std::static_pointer_cast<Chip>(b->GetCurrentContent());
    const SwapScope scope(*this, chipA, chipB);
    // A chip that the tap control selected is let go once its swap begins.
    if (const auto set = GetSlots())
        set->ClearSelection();
    const Vector2 posA = a->Position();
    const Vector2 posB = b->Position();
    float progress = 0;
    const auto recipe = FindRecipe(*chipA, *chipB);

    if (Animator())
        Animator()->PlaySound("SwapBegin");
    board->Explode(posA, swapBouncing);

    bool success = false;
    if (recipe) {
        // Chip A slides onto chip B, which stays.
        while (progress < swapDuration) {
            const float e = EasingFunctions::InOutQuad(progress / swapDuration);
            chipA->SetPosition(posA + (posB - posA) * std::clamp(e, 0.f, 1.f));
            progress += FrameTime::Delta();
            co_yield NextStep;
        }
        const auto mix = Clone(LevelContent::GetItem<ChipMix>(recipe->mix));
        mix->SetRandom(Random().NewRandom());
        mix->SetPosition(chipB->Position());
        // Chip B has not been moved in this branch, so its position and slot tell where the mix
        // belongs.
        if (const SlotModule* const module = chipB->GetSlotModule())
            mix->slot = module->Slot();
        mix->SetChips(chipB, chipA);
        ++matchDate;
        board->AddContent(mix);
        success = true;
    } else {
        // The arc bulges across the direction of the swap, and the chips pass on opposite sides.
        const Vector2 normal =
            a->coordinate.X() == b->coordinate.X() ? Vector2(1, 0) : Vector2(0, 1);
        // Halfway through, InOutQuad gives 0.5: both chips are at the middle of the line, and the
        // sine of half pi is 1, so chip A is pushed out by the full swapOffset and chip B by as
        // much the other way. At both ends the sine is 0 and the chips are on the line.
        const auto place = [&](float sign) {
            const float e = EasingFunctions::InOutQuad(progress / swapDuration);
            const float c = std::clamp(e, 0.f, 1.f);
            const float h = std::sin(e * std::numbers::pi_v<float>) * swapOffset * sign;
            chipA->SetPosition(posA + (posB - posA) * c + normal * h);
            chipB->SetPosition(posB + (posA - posB) * c - normal * h);
        };
        while (progress < swapDuration) {
            place(1);
            progress += FrameTime::Delta();
            co_yield NextStep;
        }
        // The loop ends once progress reaches swapDuration, without placing the chips for that
        // last value, so the exact end positions are set here.
        chipA->SetPosition(posB);
        chipB->SetPosition(posA);
        a->AddContent(chipB);
        b->AddContent(chipA);

        // Each chip now lies in the other's slot, so a bomb fires where it was moved to.
        bool activated = false;
        std::vector<std::shared_ptr<Slot>> slots{a, b};
        // The callback writes to a local of this routine, which stays in its frame while the
        // nested routine runs. If no bomb accepts the swap, the callback is not called and the
        // flag stays false.
        co_yield ActivateByPlayer(
            BombActivationType::Swap, [&activated] { activated = true; }, std::move(slots));
        if (activated) {
            success = true;
        } else {
            // Matches are looked for only when no bomb fired. One end is enough: a count of 3 at
            // one slot and no match at the other gives 3, a success.
            const auto matchedA = MatchAnaliz(a);
            const auto matchedB = MatchAnaliz(b);
            success = (matchedA ? matchedA->Count() : 0) + (matchedB ? matchedB->Count() : 0) > 0;
        }
        if (!success) {
            if (Animator())
                Animator()->PlaySound("SwapFailed");
            board->Explode(posA, swapBouncing);
            // Back along the other side of the line, so that the pair goes full circle.
            while (progress > 0) {
                // Progress counts down from where the way out left it, at swapDuration or up to
                // one frame past it, so the way back takes about as long.
                place(-1);
                progress -= FrameTime::Delta();
                co_yield NextStep;
            }
            chipA->SetPosition(posA);
            chipB->SetPosition(posB);
            // A chip that was destroyed meanwhile is not put back.
            if (chipB->IsAlive())
                b->AddContent(chipB);
            if (chipA->IsAlive())
                a->AddContent(chipA);
        }
    }
    // A swap that was taken back does not reach OnNextTurn and leaves lastSwaped as it was.
    if (success) {
        OnNextTurn();
        lastSwaped = {chipA, chipB};
    }
}

// The slots come by value, since the routine is suspended and must not depend on the caller's
// list. Returning without calling onSuccess is how it tells that nothing was fired.
Routine MatchThreeGameplay::ActivateByPlayer(BombActivationType activationType,
                                             std::function<void()> onSuccess,
                                             std::vector<std::shared_ptr<Slot>> slots) {
    if (TurnBlocker(slots))
        co_return;
    std::vector<std::shared_ptr<BombChipBase>> bombs;
    for (const auto& slot : slots)
        if (auto bomb = std::dynamic_pointer_cast<BombChipBase>(slot->GetCurrentContent()))
            if (bomb->Accepts(activationType))
                bombs.push_back(std::move(bomb));
    if (bombs.empty())
        co_return;

    // Destruction happens only inside the matching task, which this ends the wait for.
    NextTask<MatchingTask>();
    const auto pool = MatchingPool::Get(*RequireContext());
    // Use throws on a closed pool, so the routine has to wait here until the matching task has
    // opened it.
    co_yield pool->WaitOpen();
    {
        // The block bounds the lease: the ticket is back before onSuccess runs. Taking it also
        // marks the pool dirty, whatever the hits themselves do.
        const MatchingPool::Lease ticket = pool->Use();
        // The slots of all bombs are gathered before the first hit, as a hit may remove a bomb
        // from its slot. All hits then share one context.
        std::vector<std::shared_ptr<Slot>> hit;
        for (const auto& bomb : bombs)
            if (const SlotModule* const module = bomb->GetSlotModule())
                if (auto home = module->Slot())
                    hit.push_back(std::move(home));
        const auto context =
            std::make_shared<HitContext>(*RequireContext(), hit, HitReason::Player);
        for (const auto& bomb : bombs)
            bomb->HitAndScore(context);
    }
    if (onSuccess)
        onSuccess();
}

} // namespace KMatchThree::inline Core
