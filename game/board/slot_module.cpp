/*
 * Answers where a content lies, through weak links to one slot or to several. The shared queries
 * are built on Slots(), which locks those links afresh on each call, so a destroyed slot drops out
 * by itself. A big content gets its slots from SetCenterSlot, which starts with the centre and
 * adds the cells of its shape.
 */
#include "game/board/slot_module.h"

#include "framework/contexts/live_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"

#include <algorithm>

namespace KMatchThree::inline Core {

Vector2 SlotModule::Position() const {
    const auto centre = Slot();
    return centre ? centre->Position() : Vector2();
}

bool SlotModule::Has(const Core::Slot& slot) const {
    return std::ranges::any_of(Slots(), [&slot](const auto& own) { return own.get() == &slot; });
}

std::shared_ptr<Core::Slot> SlotModule::Slot() const {
    auto covered = Slots();
    // Slots() returned a vector of our own, so moving out of its front disturbs no one.
    return covered.empty() ? nullptr : std::move(covered.front());
}

void SlotModule::AddContent(const std::shared_ptr<SlotContent>& content) const {
    for (const auto& slot : Slots())
        slot->AddContent(content);
}

int2 SingleSlotModule::Center() const {
    const auto own = slot.lock();
    return own ? own->coordinate : int2::Null;
}

Vector2 SingleSlotModule::Position() const {
    const auto own = slot.lock();
    return own ? own->Position() : Vector2();
}

std::vector<std::shared_ptr<Core::Slot>> SingleSlotModule::Slots() const {
    auto own = slot.lock();
    // A killed slot may still lock while someone holds it; it is left out here, though Center and
    // Position still answer for it.
    if (!Exists(own))
        return {};
    return {std::move(own)};
}

bool SingleSlotModule::Has(const Core::Slot& other) const {
    return slot.lock().get() == &other;
}

void SingleSlotModule::Remove(const Core::Slot& other) {
    // A link that already points to another slot stays.
    if (slot.lock().get() == &other)
        slot.reset();
}

int2 MultipleSlotModule::Center() const {
    const auto centre = Slot();
    return centre ? centre->coordinate : int2::Null;
}

std::vector<std::shared_ptr<Core::Slot>> MultipleSlotModule::Slots() const {
    std::vector<std::shared_ptr<Core::Slot>> covered;
    for (const auto& slot : slots)
        if (auto own = slot.lock())
            covered.push_back(std::move(own));
    return covered;
}

void MultipleSlotModule::SetCenterSlot(const std::shared_ptr<Core::Slot>& value) {
    // Earlier cells are dropped first; a null value leaves one empty link, which Slots() skips.
    slots.assign({value});
    const auto content = std::dynamic_pointer_cast<SlotContent>(Entity().shared_from_this());
    const auto* const big = dynamic_cast<const IBigSlotContent*>(content.get());
    // The board's set rather than the slot's link to it, which the first bake makes only after
    // the build has filled every slot.
    const auto home = content ? content->Context() : nullptr;
    const auto set = home ? home->GetArgument<Core::Slots>() : nullptr;
    if (!big || !set || !value)
        return;
    // With the centre at (2, 3), offset (0, 0) finds the centre itself and is passed over by Has,
    // while (1, 0) adds and links (3, 3). An offset without an active slot covers nothing.
    for (const int2 offset : big->GetBigShape().GetCoords()) {
        const auto found = set->all.find(value->coordinate + offset);
        if (found == set->all.end() || Has(*found->second))
            continue;
        slots.push_back(found->second);
        found->second->LinkContent(content);
    }
}

void MultipleSlotModule::Remove(const Core::Slot& other) {
    std::erase_if(slots, [&other](const auto& slot) { return slot.lock().get() == &other; });
}

} // namespace KMatchThree::inline Core
