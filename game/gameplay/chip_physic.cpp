/*
 * Chooses the slot that a chip falls into next and stores the settings of the fall. The straight
 * model draws one of the slot's free falling targets; the realistic model asks a straight model of
 * its own first and then tries the two lower diagonals. OnStartGravity lists the slots that
 * generators reach along the falling directions, and TrySlide reads that list, which therefore
 * shows the blocks as they stood at that call.
 */
#include "game/gameplay/chip_physic.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "framework/contexts/live_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/block.h"
#include "game/content/chip.h"

#include <algorithm>

namespace KMatchThree::inline Core {

namespace {

bool Listed(const std::vector<std::weak_ptr<Slot>>& list, const Slot& slot) {
    return std::ranges::any_of(list,
                               [&slot](const auto& item) { return item.lock().get() == &slot; });
}

// A chip generator is the base content of that order; its class belongs to the generators.
bool HoldsGenerator(const Slot& slot) {
    return std::ranges::any_of(slot.content, [](const auto& entry) {
        // A type whose list is empty does not count, so the map's key alone is no proof of a
        // generator.
        return !entry.second.empty() &&
               SlotContent::BaseOrderOf(*entry.first) == BaseContentOrder::chipGenerator;
    });
}

} // namespace

bool ChipPhysic::IsAvailableForFalling(const std::shared_ptr<Slot>& slot) {
    return Exists(slot) && !slot->HasBaseContent<Chip>() && !slot->HasBaseContent<Block>();
}

const Type& ChipPhysic::GetContentBaseType() const {
    return TypeOf<ChipPhysic>();
}

void ChipPhysic::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    writer.Write("acceleration", acceleration);
    writer.Write("speedMax", speedMax);
    writer.Write("speedInitial", speedInitial);
    writer.Write("bouncing", bouncing);
    if (!bouncing)
        return;
    writer.Write("impulsMin", impulsMin);
    writer.Write("impulsMax", impulsMax);
    writer.Write("landBouncing", landBouncing);
}

void ChipPhysic::Deserialize(const Reader& reader) {
    LevelContent::Deserialize(reader);
    reader.Read("acceleration", acceleration);
    reader.Read("speedMax", speedMax);
    reader.Read("speedInitial", speedInitial);
    reader.Read("bouncing", bouncing);
    // Tests the value as it stands after the read above, so the order matters. With bouncing off
    // the three fields below keep the values they had.
    if (!bouncing)
        return;
    reader.Read("impulsMin", impulsMin);
    reader.Read("impulsMax", impulsMax);
    reader.Read("landBouncing", landBouncing);
}

std::shared_ptr<Slot> StraightChipPhysic::GetFallingSlot(const std::shared_ptr<Slot>& slot) {
    if (!slot)
        return nullptr;
    std::vector<std::shared_ptr<Slot>> free;
    // A target that has gone locks to null and is refused by Exists before its content is looked
    // at.
    for (const auto& [side, target] : slot->falling)
        if (auto candidate = target.lock(); IsAvailableForFalling(candidate))
            free.push_back(std::move(candidate));
    return GetRandom(free, &Random());
}

RealisticChipPhysic::RealisticChipPhysic()
    : straightPhysic(GameEntity::New<StraightChipPhysic>()) {}

void RealisticChipPhysic::OnAddToSpace(Space& space) {
    ChipPhysic::OnAddToSpace(space);
    const auto home = Context();
    slots = home ? home->GetArgument<Slots>() : nullptr;
}

void RealisticChipPhysic::OnStartGravity() {
    closed.clear();
    opened.clear();
    straightSlots.clear();
    // A model added before the gameplay made the slot set finds it now.
    if (slots.expired())
        if (const auto home = Context())
            slots = home->GetArgument<Slots>();
    // Without a slot set the lists stay empty, IsFedStraight is false for every slot, and a slide
    // then depends on the neighbours alone.
    const auto set = slots.lock();
    if (!set)
        return;
    for (const auto& [coordinate, slot] : set->all)
        if (HoldsGenerator(*slot) && !slot->HasBaseContent<Block>()) {
            opened.push_back(slot);
            straightSlots.push_back(slot);
        }
    // A breadth-first walk with opened as its queue. A slot is listed as soon as it is queued, so
    // paths that meet or form a loop visit it once. Blocks stop the walk and chips do not: below a
    // generator in a column that falls straight down, a block in the third slot leaves the first
    // two listed.
    while (!opened.empty()) {
        const auto slot = opened.front().lock();
        opened.erase(opened.begin());
        if (!slot)
            continue;
        closed.push_back(slot);
        for (const auto& [side, target] : slot->falling) {
            const auto next = target.lock();
            if (!Exists(next) || next->HasBaseContent<Block>() || Listed(straightSlots, *next) ||
                Listed(opened, *next) || Listed(closed, *next))
                continue;
            straightSlots.push_back(next);
            opened.push_back(next);
        }
    }
}

bool RealisticChipPhysic::IsFedStraight(const Slot& slot) const {
    return Listed(straightSlots, slot);
}

std::shared_ptr<Slot> RealisticChipPhysic::GetFallingSlot(const std::shared_ptr<Slot>& slot) {
    if (auto straight = straightPhysic->GetFallingSlot(slot))
        return straight;
    if (!slot)
        return nullptr;
    const auto above = (*slot)[Side::Top];
    // A chip stands right above and no block holds it, so it could follow into this slot once the
    // chip here leaves.
    const bool fed =
        Exists(above) && above->HasBaseContent<Chip>() && !above->HasBaseContent<Block>();
    // The right side is tried only when the left one gives nothing, so with both open the chip
    // goes left.
    if (auto left = TrySlide(*slot, Side::BottomLeft, Side::Left, fed))
        return left;
    return TrySlide(*slot, Side::BottomRight, Side::Right, fed);
}

std::shared_ptr<Slot> RealisticChipPhysic::TrySlide(const Slot& slot, Side diagonal, Side side,
                                                    bool fed) const {
    auto target = slot[diagonal];
    if (!IsAvailableForFalling(target))
        return nullptr;
    const auto beside = slot[side];
    // A missing or blocked side neighbour allows the slide whatever the other values are. With an
    // open one beside, the chip slides only if no chip presses from above and the target is not on
    // the straight list. So a fed chip next to an open slot stays, and next to a block it slides.
    if (!beside || beside->HasBaseContent<Block>() || (!fed && !IsFedStraight(*target)))
        return target;
    return nullptr;
}

} // namespace KMatchThree::inline Core
