/*
 * Turns the board's map of slots into a linked grid, and derives the rectangle and the drawn cells
 * from it. Bake can run again after the map changes: it rebuilds the neighbour links from the
 * coordinates, lets subscribers of onBaked alter them, and only then computes falling targets. It
 * also fetches the slots body, so ShowBody has no effect before a bake has found one. The
 * selection is kept apart from all this.
 */
#include "game/board/slots.h"

#include "framework/spaces/space.h"
#include "game/board/slot.h"
#include "game/presentation/slots_body.h"

#include <algorithm>
#include <limits>

namespace KMatchThree::inline Core {

const Type& Slots::GetContentBaseType() const {
    return TypeOf<Slots>();
}

void Slots::Bake() {
    for (const auto& [coordinate, slot] : all)
        slot->nearSlot.clear();
    // A hidden slot keeps the sides it had, but links to nothing.
    for (const auto& [coordinate, slot] : hidden) {
        for (auto* const links : {&slot->nearSlot, &slot->falling}) {
            OrderedMap<Side, std::weak_ptr<Slot>> unlinked;
            for (const auto& [side, link] : *links)
                unlinked[side];
            *links = std::move(unlinked);
        }
    }
    for (const auto& [coordinate, slot] : all) {
        for (const Side side : Sides::all) {
            // Only active slots are searched, so a hidden neighbour counts as none.
            const auto found = all.find(coordinate + side);
            slot->SetNear(side, found == all.end() ? nullptr : found->second);
        }
        slot->SetNear(Side::Null, nullptr);
    }
    onBaked.Raise();
    const auto self = std::static_pointer_cast<Slots>(shared_from_this());
    // A second pass, so that the targets are computed from links that subscribers such as the
    // walls may have cut.
    for (const auto& [coordinate, slot] : all) {
        slot->SetSlotSet(self);
        slot->CalculateFallingSlot();
    }
    slotsBody = BodyAs<SlotsBody>();
    if (slotsBody) {
        std::vector<int2> cells;
        cells.reserve(all.size());
        for (const auto& [coordinate, slot] : all)
            cells.push_back(coordinate);
        slotsBody->Rebuild(cells);
    }
    CalculateRect();
}

void Slots::FirstBake() {
    Bake();
    ShowBody();
}

const Type& Slots::BodyType() const {
    return TypeOf<SlotsBody>();
}

void Slots::OnEnable() {
    LevelContent::OnEnable();
    ShowBody();
}

void Slots::ShowBody() {
    const auto home = GetSpace();
    if (slotsBody && home)
        home->coroutine.Run(slotsBody->Show());
}

void Slots::CalculateRect() {
    if (all.empty()) {
        edge = {0, 0, 3.5f, 3.5f};
        return;
    }
    constexpr float infinity = std::numeric_limits<float>::infinity();
    Vector2 low(infinity, infinity);
    Vector2 high(-infinity, -infinity);
    for (const auto& [coordinate, slot] : all) {
        const Vector2 at = slot->Position();
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    // Positions are cell centres, hence half a cell on each side: slots at x = 0 and x = 2 *
    // Offset give a left edge of -Offset / 2 and a width of 3 * Offset.
    constexpr float half = Slot::Offset / 2;
    edge = {low.x - half, low.y - half, high.x - low.x + Slot::Offset,
            high.y - low.y + Slot::Offset};
}

void Slots::Select(const std::shared_ptr<Slot>& slot) {
    if (!slot || std::ranges::find(selection, slot) != selection.end())
        return;
    slot->OnSelect();
    selection.push_back(slot);
}

void Slots::Unselect(const std::shared_ptr<Slot>& slot) {
    const auto listed = std::ranges::find(selection, slot);
    if (!slot || listed == selection.end())
        return;
    slot->OnUnselect();
    selection.erase(std::ranges::find(selection, slot));
}

void Slots::Unselect(int index) {
    // Passes a copy, because Unselect takes a reference and erases the very element it would refer
    // to.
    if (index >= 0 && index < static_cast<int>(selection.size()))
        Unselect(std::shared_ptr<Slot>(selection[static_cast<std::size_t>(index)]));
}

void Slots::ClearSelection() {
    // Loops over a copy, so the loop holds even if OnUnselect changes the selection.
    for (const auto& slot : std::vector(selection))
        slot->OnUnselect();
    selection.clear();
}

Routine Slots::HidingAndKill() {
    if (slotsBody)
        co_yield slotsBody->Hide();
    Kill();
}

} // namespace KMatchThree::inline Core
