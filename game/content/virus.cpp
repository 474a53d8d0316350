/*
 * Spreads viruses to neighbouring chips and keeps a virus's destruction from being followed by a
 * spread in the same move. Destroying a virus sets hit on the board's reaction, the start of the
 * next WaitTask clears it, and React leaves the board alone while it is set. Otherwise React
 * gathers the slots of the viruses, splits them into groups with TakeGroup and puts a clone of the
 * prototype in place of one chip beside each group that has one.
 */
#include "game/content/virus.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "framework/contexts/live_context.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/gameplay/gameplay_tasks.h"

#include <algorithm>

namespace KMatchThree::inline Core {

Routine Virus::Destroying() {
    // The stored reaction is weak and may be gone or never set, so the context is asked as a
    // second source.
    auto present = reaction.lock();
    if (!present)
        if (const auto home = Context())
            present = home->Get<VirusReaction>();
    // Set before the first suspension, so the flag does not wait for the end of the base class's
    // routine.
    if (present)
        present->hit = true;
    co_yield BlockChip::Destroying();
}

void Virus::OnAddToSpace(Space& space) {
    BlockChip::OnAddToSpace(space);
    if (const auto board = GetField())
        reaction = Reactions::Emit<VirusReaction>(*board);
}

void Virus::Serialize(Writer& writer) const {
    BlockChip::Serialize(writer);
    writer.Write("eating", eating);
}

void Virus::Deserialize(const Reader& reader) {
    BlockChip::Deserialize(reader);
    reader.Read("eating", eating);
}

void VirusReaction::Initialize() {
    Reaction::Initialize();
    const auto home = Context();
    events = home ? home->GetArgument<LevelEvents>() : nullptr;
    if (events)
        startTask = events->onStartTask.Subscribe(
            weak_from_this(), [this](LevelGameplayTask& task) { OnStartTask(task); });
}

void VirusReaction::OnStartTask(LevelGameplayTask& task) {
    if (dynamic_cast<const WaitTask*>(&task))
        hit = false;
}

void VirusReaction::OnKill() {
    Reaction::OnKill();
    startTask = {};
}

namespace {

using SlotList = std::vector<std::shared_ptr<Slot>>;

bool Holds(const SlotList& slots, const std::shared_ptr<Slot>& slot) {
    return std::ranges::find(slots, slot) != slots.end();
}

// The 4-connected group of the first slot still to visit, taken out of them.
SlotList TakeGroup(SlotList& toVisit) {
    // The list must not be empty; React calls this only while slots are left.
    SlotList group{toVisit.front()};
    // Each new member restarts the scan, because a slot passed over earlier may touch it. From
    // (0,0), (2,0), (1,0) the first pass adds (1,0), the second (2,0), and the third adds nothing
    // and ends the loop.
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& slot : toVisit)
            if (!Holds(group, slot) && std::ranges::any_of(group, [&](const auto& member) {
                    return member->coordinate.FourSideDistanceTo(slot->coordinate) == 1;
                })) {
                group.push_back(slot);
                grown = true;
                break;
            }
    }
    // The group holds at least the first slot, so every call shortens the list and the loop in
    // React comes to an end.
    std::erase_if(toVisit, [&](const auto& slot) { return Holds(group, slot); });
    return group;
}

} // namespace

Routine VirusReaction::React() {
    const auto home = RequireContext();
    const auto prototype = LevelContent::GetItem<Virus>();
    if (!home->Contains<Virus>() || !prototype) {
        Kill();
        co_return;
    }
    // Tested after the check above, so a board without viruses drops the reaction even when hit is
    // set.
    if (hit)
        co_return;
    SlotList viruses;
    for (const auto& virus : home->GetAll<Virus>().ToList())
        if (const SlotModule* const module = virus->GetSlotModule())
            for (const auto& slot : module->Slots())
                if (!Holds(viruses, slot))
                    viruses.push_back(slot);
    if (viruses.empty())
        co_return;
    const auto board = GetField();

    // A copy is used up, while viruses stays whole to keep the cells of all groups out of the
    // candidates.
    SlotList toVisit = viruses;
    SlotList infected;
    while (!toVisit.empty()) {
        SlotList candidates;
        for (const auto& member : TakeGroup(toVisit))
            for (const Side side : Sides::straight) {
                const auto near = (*member)[side];
                if (near && !Holds(candidates, near) && !Holds(viruses, near) &&
                    !Holds(infected, near) &&
                    std::dynamic_pointer_cast<Chip>(near->GetCurrentContent()))
                    candidates.push_back(near);
            }
        const auto slot = GetRandom(candidates, &Random());
        if (!slot || !board)
            continue;
        // A cell between two groups goes to the first of them only. The new virus is not added to
        // toVisit, so it does not spread in this pass.
        infected.push_back(slot);
        slot->GetCurrentContent()->HideAndKill();
        const auto virus = Clone(*prototype);
        board->AddContent(virus);
        virus->SetPosition(slot->Position());
        slot->AddContent(virus);
        board->Explode(slot->Position(), virus->eating);
    }
    co_yield Reactor::Result::CompleteToGravity;
}

} // namespace KMatchThree::inline Core
