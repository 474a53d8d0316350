/*
 * Sends a bomb to a top-rated slot of the board instead of blasting where it stands. Exploding and
 * MixLogic both draw a target through DrawTarget, which claims it in the shared SlotRating, then
 * fly there with Jump, hit the slot's content and release the claim. SlotRating keeps one sum per
 * slot for a match date, while claims are looked up afresh at every draw. In a mix, PrepareMixWith
 * has to run before MixLogic, as it settles the colour and clones the partner bomb that goes off
 * at the landing slot.
 */
#include "game/content/jumping_bomb.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "framework/routines/waits.h"
#include "framework/spaces/space_object.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level_color_settings.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/level_content_animator.h"
#include "game/presentation/transition_effect.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// How long a bomb that is set off waits before it takes off, in engine time: the board's own
// clock may run faster or slower.
constexpr float takeOffDelay = .1f;
// What a slot that no jump should ever aim at is worth, unless nothing better is left.
constexpr int worthless = -9999;
// Small enough that other providers outweigh it: a bomb at 1 beats a plain chip at 0, but loses to
// a chip that another provider rates 2.
constexpr int bombRating = 1;

} // namespace

std::shared_ptr<JumpingBomb::SlotRating>
JumpingBomb::SlotRating::CreateOrFind(LiveContext& context) {
    if (auto found = context.Get<SlotRating>())
        return found;
    auto made = New<SlotRating>();
    context.Add(made, true);
    return made;
}

void JumpingBomb::SlotRating::Refresh() {
    const auto home = Context();
    const auto turnLoop = home ? home->Get<LevelGameplay>() : nullptr;
    // Further calls within one match date keep the table as it is, even if contents have changed
    // since. Without gameplay nothing is rated.
    if (!turnLoop || lastMatchDate == turnLoop->matchDate)
        return;
    // Stored before the providers are asked, because RateSlot compares birth dates with it. At
    // date 7, a content born at 7 is worthless and one born at 6 is rated.
    lastMatchDate = turnLoop->matchDate;
    rating.clear();
    const auto slots = home->Get<Slots>();
    if (!slots)
        return;
    const auto providers = home->GetAll<ISlotRatingProvider>().ToList();
    for (const auto& [coordinate, slot] : Slots::Map(slots->all)) {
        const auto hidden = slots->hidden.find(coordinate);
        // A coordinate listed as hidden excludes the slot only if the listed slot is this very
        // one.
        if (!slot || (hidden != slots->hidden.end() && hidden->second == slot))
            continue;
        int sum = 0;
        // Worthless slots stay in the table: with 5 from another provider the sum is -9994, which
        // can still win when nothing better is free.
        for (const auto& provider : providers)
            sum += provider->RateSlot(*slot);
        rating[slot] = sum;
    }
}

int JumpingBomb::SlotRating::RateSlot(const Slot& slot) {
    const auto content = slot.GetCurrentContent();
    // Jumping bombs have to be sorted out before the test below, since they derive from
    // BombChipBase as well.
    if (!content || dynamic_cast<const JumpingBomb*>(content.get()) ||
        content->birthDate >= lastMatchDate)
        return worthless;
    return dynamic_cast<const BombChipBase*>(content.get()) ? bombRating : 0;
}

std::vector<std::shared_ptr<Slot>> JumpingBomb::SlotRating::GetTopRated() const {
    bool any = false;
    int best = 0;
    for (const auto& [slot, value] : rating)
        if (!IsBusy(slot) && (!any || value > best)) {
            // The first free slot sets the best value whatever its sign. Starting from 0 alone
            // would find nothing on a board where every free slot is at -9999.
            best = value;
            any = true;
        }
    // The second pass collects all free slots that share the best value: with 3 claimed and 1, 1
    // and 0 free, both slots at 1 are returned.
    std::vector<std::shared_ptr<Slot>> top;
    for (const auto& [slot, value] : rating)
        if (any && value == best && !IsBusy(slot))
            top.push_back(slot);
    return top;
}

void JumpingBomb::SlotRating::SetBusy(const std::shared_ptr<Slot>& slot, bool isBusy) {
    // Null is accepted, so DrawTarget can pass on an empty draw unchecked.
    if (!slot)
        return;
    // A slot is listed at most once. Claims are not counted, so a single release frees the slot
    // however often it was claimed.
    const bool present = IsBusy(slot);
    if (isBusy && !present)
        busySlots.push_back(slot);
    else if (!isBusy && present)
        std::erase(busySlots, slot);
}

bool JumpingBomb::SlotRating::IsBusy(const std::shared_ptr<Slot>& slot) const {
    return std::ranges::find(busySlots, slot) != busySlots.end();
}

bool JumpingBomb::SlotRating::TryToRate(const std::shared_ptr<Slot>& slot, int& result) const {
    const auto found = rating.find(slot);
    // The result is left untouched when the slot has no rating.
    if (found == rating.end())
        return false;
    result = found->second;
    return true;
}

void JumpingBomb::PrepareMixWith(const std::shared_ptr<Chip>& secondChip) {
    // The bomb's own colour wins if it is IColored, then the partner's, then a random one of the
    // level. With none of these the present colour stays.
    ItemColorInfo colour = SlotContent::ColorInfo();
    if (const auto* const own = dynamic_cast<const IColored*>(this))
        colour = own->ColorInfo();
    else if (const auto* const other = dynamic_cast<const IColored*>(secondChip.get()))
        colour = other->ColorInfo();
    else if (const auto home = Context())
        if (const auto settings = home->GetArgument<LevelColorSettings>())
            colour = ItemColorInfo::ByID(settings->GetRandomColorID(Random()));
    SetColorInfo(colour);

    const auto* const bomb = dynamic_cast<const BombChipBase*>(secondChip.get());
    // Cloned before the partner is hidden and killed below, so the copy is taken from a live bomb.
    mixedChip = bomb ? Clone(*bomb) : nullptr;
    secondChip->HideAndKill();
    if (mixedChip) {
        auto variable = std::make_shared<ColoredVariable>();
        variable->info = colour;
        mixedChip->SetupVariable(variable);
        // The mix has paid the partner's reward, unless that waits for a blast of the partner's
        // own: the copy's blast then brings it, and the copy is otherwise worth nothing.
        const auto* const area = dynamic_cast<const Bomb*>(bomb);
        mixedChip->SetScoreReward(area ? area->scorePoints : 0);
    }
}

std::shared_ptr<Slot> JumpingBomb::DrawTarget(LiveContext& home) {
    rating = SlotRating::CreateOrFind(home);
    rating->Refresh();
    // Nothing to choose from draws nothing.
    auto target = Random().ValueRange(rating->GetTopRated());
    rating->SetBusy(target, true);
    return target;
}

Routine JumpingBomb::Exploding() {
    // Without a simulation the bomb waits; a simulation may forbid it. The target is drawn after
    // the wait, by the rating of that moment.
    if (!Simulation() || Simulation()->AllowToWait())
        co_yield Wait(takeOffDelay);
    const auto home = Context();
    const auto board = GetField();
    const auto target = home ? DrawTarget(*home) : nullptr;
    // Jump may return at once when nothing can be animated, and the hit below still takes place.
    co_yield Jump(target, board);

    // The push comes from where the jump began: the bomb itself has not moved.
    if (board)
        board->Explode(Position(), endExplosion);
    if (!target || !home)
        co_return;
    if (board)
        board->Highlight({target}, target);
    target->HitAndScore(std::make_shared<HitContext>(*home, target, HitReason::BombExplosion));
    rating->SetBusy(target, false);
}

// The pointers are taken by value because the coroutine outlives the call: references could dangle
// once it has yielded.
Routine JumpingBomb::Jump(std::shared_ptr<Slot> target, std::shared_ptr<Field> board) {
    const auto simulation = board ? board->Simulation() : nullptr;
    if (!target || !board || (simulation && !simulation->AllowAnimations()))
        co_return;
    BreakParent();

    // The target stays claimed until the bomb has hit it, after the flight.
    TransitionEffectLogicProvider::Callback flight;
    flight.destinationPoint = target->Position();
    // A bomb without a colour of the palette keeps the flight's own colours.
    EffectCallbacks callbacks = MakeEffectCallbacks(std::move(flight));
    if (ColorInfo().type == ItemColor::Known)
        callbacks.push_back(std::make_shared<RepaintEffectLogicProvider::Callback>(ColorInfo()));
    const auto effect = Effect::Emit(*board, jumpingEffectName, Position(), std::move(callbacks));
    // Without an effect there is no flight to wait for: the bomb keeps its body, but has already
    // left its slots.
    if (!Exists(effect))
        co_return;

    board->Explode(Position(), startExplosion);
    LetGoOfBody();
    while (effect->IsAlive())
        co_yield NextStep;
}

void JumpingBomb::LetGoOfBody() {
    // The animator lets go first, while the body still exists, and the reference is cleared last,
    // as it is needed to find the body to kill.
    if (const auto& animator = Animator())
        animator->Release();
    if (const Handle<SpaceObject> body = Body().ToHandle())
        body->Kill();
    SetBody(nullptr);
}

Routine JumpingBomb::MixLogic() {
    // Hidden and killed, the bomb keeps neither its board nor its context.
    const auto board = GetField();
    const auto home = Context();
    const auto target = home ? DrawTarget(*home) : nullptr;
    HideAndKill();
    if (!target)
        co_return;
    co_yield Jump(target, board);

    rating->SetBusy(target, false);
    if (!board)
        co_return;
    // Looked up before the copy enters the slot, so that this hit goes to the chip that was there
    // and not to the copy.
    if (const auto chip = target->GetContent<Chip>())
        chip->Hit(std::make_shared<HitContext>(*home, target, HitReason::BombExplosion));
    const auto copy = mixedChip;
    if (!copy)
        co_return;
    copy->emitType = EmitType::Matching;
    copy->SetBodyName({});
    board->AddContent(copy);
    if (SlotModule* const module = copy->GetSlotModule())
        module->SetCenterSlot(target);
    copy->SetLocalPosition({});
    // Any delay the copy carries would hold its blast back after the landing.
    copy->destroyingDelay = 0;
    copy->HitAndScore(std::make_shared<HitContext>(*home, target, HitReason::BombExplosion));
    // A copy that refused the hit would be waited for with the matching pool held for ever.
    while (copy->IsAlive() && copy->IsDestroying())
        co_yield NextStep;
    // Removes a copy that refused the hit or outlived its destruction, so that no unseen chip
    // stays in the slot.
    if (copy->IsAlive())
        copy->Kill();
}

// The rating and the mixed copy are not written: DrawTarget and PrepareMixWith set them during
// play.
void JumpingBomb::Serialize(Writer& writer) const {
    BombChipBase::Serialize(writer);
    writer.Write("jumpingEffectName", jumpingEffectName);
    writer.Write("startExplosion", startExplosion);
    writer.Write("endExplosion", endExplosion);
    writer.Write("MixPriority", mixPriority);
}

void JumpingBomb::Deserialize(const Reader& reader) {
    BombChipBase::Deserialize(reader);
    reader.Read("jumpingEffectName", jumpingEffectName);
    reader.Read("startExplosion", startExplosion);
    reader.Read("endExplosion", endExplosion);
    int priority = 0;
    reader.Read("MixPriority", priority);
    mixPriority = priority;
}

} // namespace KMatchThree::inline Core
