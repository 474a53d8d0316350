/*
 * Strikes one chosen slot with a blow timed by an animation. SlotLogic waits for the matching
 * pool, takes a ticket and starts the animation; its callback calls HitSlot, and the flag `hit`
 * tells the waiting SlotLogic that it may end and give the ticket back.
 */
#include "game/content/lollipop_booster.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/content/destroyable.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"

namespace KMatchThree::inline Core {

void LollipopBooster::Serialize(Writer& writer) const {
    FieldBoosterSlotBased::Serialize(writer);
    writer.Write("hitBouncing", hitBouncing);
}

void LollipopBooster::Deserialize(const Reader& reader) {
    FieldBoosterSlotBased::Deserialize(reader);
    reader.Read("hitBouncing", hitBouncing);
}

// An empty slot fails the cast as well and cannot be chosen.
bool LollipopBooster::FilterSlot(const Slot& slot) const {
    return dynamic_cast<const IDestroyable*>(slot.GetCurrentContent().get()) != nullptr;
}

Routine LollipopBooster::SlotLogic(std::shared_ptr<Slot> slot) {
    const auto board = GetField();
    const auto gameplay = Gameplay();
    const auto home = Context();
    if (!board || !gameplay || !home || !slot)
        co_return;
    gameplay->NextTask<MatchingTask>();
    const auto pool = MatchingPool::Get(*home);
    co_yield pool->WaitOpen();

    // The pass must not settle before the blow has fallen.
    MatchingPool::Lease ticket = pool->Use();
    // Cleared before the animation starts; a flag left from an earlier blow would end the wait
    // below at once.
    hit = false;
    SetPosition(slot->Position());
    // The animation runs on the board's coroutine, apart from this routine, so its callback holds
    // weak references. If the slot is gone by then, the flag alone is set, which still ends the
    // wait.
    board->coroutine.Run(
        PlayAnimation([owner = weak_from_this(), target = std::weak_ptr<Slot>(slot)](
                          const std::optional<std::string>& /*name*/) {
            const auto self = std::static_pointer_cast<LollipopBooster>(owner.lock());
            if (const auto struck = target.lock(); self && struck)
                self->HitSlot(struck);
            else if (self)
                self->hit = true;
        }));
    while (!hit)
        co_yield NextStep;
}

void LollipopBooster::HitSlot(const std::shared_ptr<Slot>& slot) {
    // Set ahead of the checks, so that an early return also frees SlotLogic.
    hit = true;
    const auto board = GetField();
    const auto home = Context();
    if (!board || !home)
        return;
    board->Explode(slot->Position(), hitBouncing);
    slot->HitAndScore(std::make_shared<HitContext>(*home, slot, HitReason::Player));
}

} // namespace KMatchThree::inline Core
