/*
 * Keeps one map from item ID to count, bounds each change at both ends and marks the module dirty
 * after it.
 */
#include "framework/store/inventory.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/app/app.h"

#include <algorithm>
#include <limits>

namespace Kovalt::inline Store {

std::shared_ptr<Inventory> Inventory::Get() {
    return Core::App::GetData().GetModule<Inventory>();
}

int Inventory::GetItemCount(std::string_view itemID) const {
    const auto found = counts.find(std::string(itemID));
    return found == counts.end() ? 0 : found->second;
}

void Inventory::EarnItems(std::string_view itemID, int count) {
    if (count <= 0)
        return;
    int& held = counts[std::string(itemID)];
    // Subtracts before comparing, because held + count could overflow. Holding 2147483640 and
    // earning 10, the limit is 2147483637, so the result is 2147483647.
    held = held > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max()
                                                          : held + count;
    SetDirty();
}

void Inventory::SpendItems(std::string_view itemID, int count) {
    if (count <= 0)
        return;
    int& held = counts[std::string(itemID)];
    // Holding 3 and spending 5 takes away 3 and leaves 0. The entry stays in the map, which reads
    // the same as having none.
    held = std::max(held - std::min(held, count), 0);
    SetDirty();
}

void Inventory::Serialize(Writer& writer) const {
    writer.Write("counts", counts);
}

void Inventory::Deserialize(const Reader& reader) {
    counts.clear();
    for (const auto& [itemID, count] : reader.ReadDictionary<int>("counts"))
        counts[itemID] = count;
}

} // namespace Kovalt::inline Store
