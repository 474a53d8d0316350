/*
 * Turns default chips into bombs, one for each bonus unit, and then sets off the eligible bombs
 * one by one until none is left. Logic does the placing and afterwards starts HitBombs on the
 * board's own coroutine; with no units it goes there directly, or marks the bonus as exhausted if
 * there is nothing to hit. HitBombs waits for the matching pool and looks for candidates anew
 * before each hit. Both routines check after their waits that the bonus is still alive.
 */
#include "game/scripts/bombs_bonus.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"

#include <algorithm>

namespace KMatchThree::inline Core {

bool BombsBonus::IsEligible(const SlotContent& content) {
    // One bit shared with the mask is enough.
    return (static_cast<int>(content.emitType) & hitBombMask) != 0;
}

bool BombsBonus::IsComplete() {
    if (bombIDs.empty() || exhausted)
        return true;
    // While moves are still allowed the bonus is not complete, even on a board without bombs, so
    // that Logic gets its chance to place some.
    const auto turnLoop = Gameplay();
    if (turnLoop && turnLoop->AllowToMove())
        return false;
    const auto home = Context();
    // With no context there is nothing left to search, and the bonus counts as complete.
    if (!home)
        return true;
    return !home->Contains<BombChipBase>(
        [](const BombChipBase& bomb) { return bomb.Visible() && IsEligible(bomb); });
}

bool BombsBonus::AllowToWait() const {
    return !Simulation() || Simulation()->AllowToWait();
}

Routine BombsBonus::Logic() {
    const auto turnLoop = Gameplay();
    const auto board = GetField();
    if (!turnLoop || !board)
        co_return;
    // With no bomb to clone the units fall to 0, but eligible bombs already on the board are still
    // set off.
    const int units = bombs.empty() ? 0 : GetBonusUnits(count);
    if (units <= 0) {
        // This makes IsComplete answer true from now on, even while moves are allowed.
        if (GetCandidates().empty())
            exhausted = true;
        else
            board->coroutine.Run(HitBombs());
        co_return;
    }

    std::vector<std::shared_ptr<Slot>> targets;
    if (const auto set = slots.lock())
        for (const auto& [coordinate, slot] : set->all) {
            const auto chip = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent());
            if (chip && chip->IsDefault())
                targets.push_back(slot);
        }
    for (int unit = 0; unit < units; ++unit) {
        turnLoop->OnNextTurn();
        // Failure means that no slot could be drawn or the board is gone, so the units that remain
        // are dropped.
        if (!PlaceBomb(targets))
            break;
        if (AllowToWait())
            co_yield Time().Wait(.1f);
        if (!IsAlive() || !board->IsAlive())
            co_return;
    }
    // The new bombs were born in this pass; from now on they can be hit.
    ++turnLoop->matchDate;
    if (AllowToWait())
        co_yield Time().Wait(.1f);
    if (IsAlive() && board->IsAlive())
        board->coroutine.Run(HitBombs());
}

bool BombsBonus::PlaceBomb(std::vector<std::shared_ptr<Slot>>& targets) {
    const auto board = GetField();
    const auto turnLoop = Gameplay();
    const auto slot = GrabRandom(targets, &Random());
    if (!slot || !board || !turnLoop)
        return false;
    // The colour is read before the content is killed, so that the bomb can take it over; content
    // without a colour leaves None.
    ItemColorInfo colour = ItemColorInfo::None;
    if (const auto content = slot->GetCurrentContent()) {
        if (const auto* const coloured = dynamic_cast<const IColored*>(content.get()))
            colour = coloured->ColorInfo();
        content->Kill();
    }
    const auto bomb = Clone(GetRandom(bombs, &Random()));
    // A null clone still counts as a unit done, and Logic goes on to the next.
    if (!bomb)
        return true;
    PlaceScriptBomb(*board, *slot, bomb, colour, turnLoop->matchDate);
    board->Explode(slot->Position(), explosion);
    return true;
}

std::vector<BombsBonus::Candidate> BombsBonus::GetCandidates() const {
    std::vector<Candidate> candidates;
    if (const auto set = slots.lock())
        for (const auto& [coordinate, slot] : set->all) {
            auto bomb = std::dynamic_pointer_cast<BombChipBase>(slot->GetCurrentContent());
            // A bomb that is already being destroyed is not hit a second time. IsComplete does
            // count it while it is visible, and so waits for it to go.
            if (bomb && bomb->Visible() && !bomb->IsDestroying() && IsEligible(*bomb))
                candidates.push_back({slot, std::move(bomb)});
        }
    return candidates;
}

Routine BombsBonus::HitBombs() {
    const auto turnLoop = Gameplay();
    const auto home = Context();
    if (!turnLoop || !home)
        co_return;
    // The turn loop runs matching as soon as the bonus lets go of the board, which opens the pool.
    turnLoop->NextTask<MatchingTask>();
    const auto pool = MatchingPool::Get(*home);
    co_yield pool->WaitOpen();
    if (!IsAlive())
        co_return;
    // Held to the end, so that the matching task settles only after the last explosion.
    const MatchingPool::Lease ticket = pool->Use();
    for (;;) {
        // The last hit may have changed the board, so an earlier list could name bombs that are
        // gone.
        const std::vector<Candidate> candidates = GetCandidates();
        if (candidates.empty())
            co_return;
        const Candidate chosen = GetRandom(candidates, &Random());
        chosen.bomb->HitAndScore(
            std::make_shared<HitContext>(*home, chosen.slot, HitReason::Reaction));
        // Each hit closes a pass, so the next one runs under a new date.
        ++turnLoop->matchDate;
        // Without waiting the routine still gives up one step, so the bombs never all go off
        // within a single step.
        if (AllowToWait())
            co_yield Time().Wait(.05f);
        else
            co_yield NextStep;
        if (!IsAlive())
            co_return;
    }
}

void BombsBonus::OnAddToSpace(Space& space) {
    CompleteBonus::OnAddToSpace(space);
    // Held weakly: each reader locks it first and finds no slots once the set is gone.
    if (const auto home = Context())
        slots = home->GetArgument<Slots>();
    // The IDs are matched against the storage here. An unknown ID is skipped without notice, and a
    // repeated one does not make its bomb more likely, since the loop walks the stored items.
    bombs.clear();
    for (const auto& item : GetStorage().Items<BombChipBase>())
        if (std::ranges::find(bombIDs, item->ID()) != bombIDs.end())
            bombs.push_back(item);
}

void BombsBonus::Serialize(Writer& writer) const {
    CompleteBonus::Serialize(writer);
    writer.Write("count", count);
    writer.Write("bombs", bombIDs);
    writer.Write("explosion", explosion);
}

void BombsBonus::Deserialize(const Reader& reader) {
    CompleteBonus::Deserialize(reader);
    reader.Read("count", count);
    // Only the IDs are read; the bombs themselves are looked up when the bonus is added to a
    // space.
    bombIDs = reader.ReadCollection<std::string>("bombs").ToList();
    reader.Read("explosion", explosion);
}

} // namespace KMatchThree::inline Core
