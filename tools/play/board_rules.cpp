/*
 * Checks a board that should be at rest and waiting for the player, and describes in words each
 * rule it finds broken. BrokenRules goes over the slots, then the chips, then the state of the
 * matching pool, the turn loop and the score, gathering everything into one list. Slots and chips
 * are checked from both sides, so a link that holds in one direction only shows up.
 */
#include "tools/play/board_rules.h"

#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/ingredient.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/score.h"
#include "tools/play/board_watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace KMatchThree::Play {
namespace {

// Compares each axis on its own: a difference of 0.00005 passes, one of 0.0002 does not.
bool IsNear(Vector2 a, Vector2 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}

// An empty slot is allowed, and a null list counts as no chips; two or more are a fault.
void CheckSlot(const Slot& slot, std::vector<std::string>& broken) {
    const auto chips = slot.GetAllContent<Chip>();
    if (const std::size_t count = chips ? chips->size() : 0; count > 1)
        broken.push_back(fmt::format("slot {} holds {} chips", slot.coordinate.ToString(), count));
}

// Stops early where later checks would mean nothing: without a slot there is no centre to compare
// with, and a moving chip is expected to be off it.
void CheckChip(const Field& field, const Chip& chip, std::vector<std::string>& broken) {
    const auto* const module = chip.GetSlotModule();
    const auto slot = module ? module->Slot() : nullptr;
    const std::string name = fmt::format("chip {} ", chip.ID());
    // A collected ingredient has left the board for good, and stays only for its last clip; so
    // does a chip that was hidden and is being killed, such as one that mould took over.
    if (const auto* const ingredient = dynamic_cast<const Ingredient*>(&chip);
        !slot && (chip.IsDestroyed() || (ingredient && ingredient->WasCollected())))
        return;
    if (!slot) {
        broken.push_back(name + "is in no slot");
        return;
    }
    const std::string where = "in " + slot->coordinate.ToString();
    const auto& all = field.GetSlots()->all;
    // Finds the slot by coordinate but compares the object itself, so a chip left in a replaced
    // slot is noticed.
    if (const auto found = all.find(slot->coordinate); found == all.end() || found->second != slot)
        broken.push_back(name + where + ", a slot that is not on the board");
    const auto listed = slot->GetAllContent<Chip>();
    if (!listed ||
        std::ranges::none_of(*listed, [&chip](const auto& one) { return one.get() == &chip; }))
        broken.push_back(name + where + ", which does not list it");
    // The local position must be exactly zero here; the tolerance applies only to the positions
    // compared below.
    if (chip.IsFalling() || chip.IsSimulating() || chip.LocalPosition() != Vector2()) {
        broken.push_back(name + where + " is not at rest");
        return;
    }
    if (!IsNear(chip.Position(), slot->Position()))
        broken.push_back(fmt::format("{}{} stands at ({}, {}), off its slot's centre", name, where,
                                     chip.Position().x, chip.Position().y));
    // A chip without a body skips this check. Depth is ignored.
    if (const auto body = chip.Body().ToHandle()) {
        const Vector3 shown = body->Object().LocalPosition();
        if (!IsNear({shown.x, shown.y}, chip.Position()))
            broken.push_back(fmt::format("the body of {}{} is drawn at ({}, {})", name, where,
                                         shown.x, shown.y));
    }
}

} // namespace

// An empty result means that every check passed. Call it only between moves, since a board in play
// breaks several rules.
std::vector<std::string> BrokenRules(LevelGameplay& gameplay, const Field& field,
                                     int announcedPoints) {
    std::vector<std::string> broken;
    for (const auto& [coordinate, slot] : field.GetSlots()->all)
        CheckSlot(*slot, broken);
    for (const auto& chip : ChipsOf(field))
        CheckChip(field, *chip, broken);

    const auto pool = MatchingPool::Get(*field.GetContext());
    if (pool->IsOpen())
        broken.emplace_back("the matching pool is open");
    if (!pool->IsEmpty())
        broken.emplace_back("a ticket of the matching pool is out");
    if (gameplay.IsThereAnySolutions())
        broken.emplace_back("the board holds a ready match");
    if (!gameplay.IsThereAnyPotentialTurns())
        broken.emplace_back("the board has no move");
    // The cast gives null for no task as well as for another kind of task, and both count as not
    // waiting.
    const auto wait = std::dynamic_pointer_cast<WaitTask>(gameplay.GetCurrentTask());
    if (!wait || !wait->waitMove)
        broken.emplace_back("the turn loop does not wait for a move");

    const auto& score = gameplay.GetScore();
    if (!score)
        broken.emplace_back("the board has no score");
    else if (score->Value() != announcedPoints)
        broken.push_back(fmt::format("the score is {}, but the points announced come to {}",
                                     score->Value(), announcedPoints));
    return broken;
}

} // namespace KMatchThree::Play
