/*
 * Keeps a running tally of the chips with one ID and answers whether another may be made. The
 * start of a gravity task recounts the board, each announced chip then raises the tally, and the
 * permission check compares it with the cap. Both handlers are subscribed when the limiter joins a
 * space and dropped when it leaves.
 */
#include "game/content/chip_limiter.h"

#include "framework/contexts/live_context.h"
#include "game/board/design_variables.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/chip_generator.h"
#include "game/gameplay/gameplay_tasks.h"

#include <algorithm>

namespace KMatchThree::inline Core {

void ChipLimiter::OnStartTask(LevelGameplayTask& task) {
    if (!dynamic_cast<const GravityTask*>(&task) || !slots)
        return;
    // Restarting from zero keeps earlier passes from being counted twice. With a cap of 3 and 2
    // chips found here, one generated chip brings the tally to 3 and IsAllowed refuses the next.
    currentCount = 0;
    for (const auto& [cell, slot] : slots->all)
        if (slot->Visible())
            if (const auto chip = slot->GetContent<Chip>(); chip && chip->ID() == chipID)
                ++currentCount;
}

void ChipLimiter::OnGenerate(Chip& chip) {
    if (chip.ID() == chipID)
        ++currentCount;
}

bool ChipLimiter::IsAllowed(const LevelContent& content) const {
    // The comparison is strict, so a cap left at its default of 0 refuses the ID even on an empty
    // board.
    return content.ID() != chipID || currentCount < count;
}

std::vector<const Type*> ChipLimiter::GetVariblesTypes() const {
    auto types = LevelExtension::GetVariblesTypes();
    types.push_back(&TypeOf<ContentIDVariable>());
    types.push_back(&TypeOf<CountVariable>());
    return types;
}

void ChipLimiter::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelExtension::SetupVariable(variable);
    if (const auto* const id = dynamic_cast<const ContentIDVariable*>(variable.get()))
        chipID = id->id;
    else if (const auto* const cap = dynamic_cast<const CountVariable*>(variable.get()))
        count = cap->value;
}

void ChipLimiter::OnAddToSpace(Space& space) {
    LevelExtension::OnAddToSpace(space);
    const auto home = Context();
    events = Events();
    slots = home ? home->Get<Slots>() : nullptr;
    if (events) {
        tasks = events->onStartTask.Subscribe(
            weak_from_this(), [this](LevelGameplayTask& task) { OnStartTask(task); });
        generated = events->onGenerate.Subscribe(weak_from_this(),
                                                 [this](Chip& chip) { OnGenerate(chip); });
    }
    const auto found = home ? home->Get<ChipGeneratorController>() : nullptr;
    controller = found;
    if (found)
        found->limiters.push_back(std::static_pointer_cast<ChipLimiter>(shared_from_this()));
}

void ChipLimiter::OnRemoveFromSpace(Space& space) {
    tasks = {};
    generated = {};
    // The controller is held weakly and may be gone by now, in which case there is no list to
    // leave.
    if (const auto own = controller.lock())
        std::erase(own->limiters, std::static_pointer_cast<ChipLimiter>(shared_from_this()));
    controller.reset();
    LevelExtension::OnRemoveFromSpace(space);
}

} // namespace KMatchThree::inline Core
