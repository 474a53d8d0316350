/*
 * Decides which cells or slot descriptions belong to a layer, either by the level's bounds or by a
 * stored list. A stored list is read as bare coordinates, and Initialize then trades them for the
 * level's own objects, which the later tests and the writing work on. Reading, initialising and
 * querying therefore have to happen in that order.
 */
#include "game/board/slot_layers.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"

#include <algorithm>

namespace KMatchThree::inline Core {

std::vector<std::shared_ptr<SlotInfo>> SlotLayerBase::GetSlots(const Level& level) const {
    std::vector<std::shared_ptr<SlotInfo>> found;
    for (const auto& slot : level.slots)
        if (Contains(level, *slot))
            found.push_back(slot);
    return found;
}

void SlotLayerBase::Serialize(Writer& writer) const {
    writer.Write("ID", ID);
    if (isDefault)
        writer.Write("default", isDefault);
}

void SlotLayerBase::Deserialize(const Reader& reader) {
    reader.Read("ID", ID);
    reader.Read("default", isDefault);
}

bool AllSlotsLayer::Contains(const Level& level, const SlotInfo& slot) const {
    return Contains(level, slot.coordinate);
}

bool AllSlotsLayer::Contains(const Level& level, int2 coordinate) const {
    return level.Contains(coordinate);
}

void SlotLayer::Initialize(const Level& level) {
    slots.clear();
    // Walks the level rather than the coordinates, so the result follows the level's order and a
    // coordinate listed twice adds nothing twice.
    for (const auto& slot : level.slots)
        if (std::ranges::find(coordinates, slot->coordinate) != coordinates.end())
            slots.push_back(slot);
    coordinates.clear();
}

bool SlotLayer::Contains(const Level& /*level*/, const SlotInfo& slot) const {
    // Compares addresses, so another description with the same coordinate does not count; the
    // overload below compares coordinates instead.
    return std::ranges::find(slots, &slot, &std::shared_ptr<SlotInfo>::get) != slots.end();
}

bool SlotLayer::Contains(const Level& /*level*/, int2 coordinate) const {
    return std::ranges::any_of(
        slots, [coordinate](const auto& slot) { return slot->coordinate == coordinate; });
}

void SlotLayer::SetSelection(std::vector<std::shared_ptr<SlotInfo>> entries) {
    slots = std::move(entries);
    // Contains and Serialize dereference the entries unchecked, so nulls must not stay.
    std::erase(slots, nullptr);
}

void SlotLayer::Serialize(Writer& writer) const {
    SlotLayerBase::Serialize(writer);
    std::vector<int2> cells;
    cells.reserve(slots.size());
    for (const auto& slot : slots)
        cells.push_back(slot->coordinate);
    writer.Write("coordinates", cells);
}

void SlotLayer::Deserialize(const Reader& reader) {
    SlotLayerBase::Deserialize(reader);
    coordinates = reader.ReadCollection<int2>("coordinates").ToList();
}

} // namespace KMatchThree::inline Core
