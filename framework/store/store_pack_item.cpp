/*
 * Hands out a count of one inventory item, and stores which item and how many.
 */
#include "framework/store/store_pack_item.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/labels/ui_refresh.h"
#include "framework/store/inventory.h"

namespace Kovalt::inline Store {

void StorePackItemCount::Redeem() {
    Inventory::Get()->EarnItems(itemID, count);
    // StorePack::Redeem adds a refresh of its own after the last item, so a pack of two counts
    // refreshes three times.
    UIRefresh::Invoke();
}

void StorePackItemCount::Serialize(Writer& writer) const {
    writer.Write("itemID", itemID);
    writer.Write("count", count);
}

void StorePackItemCount::Deserialize(const Reader& reader) {
    reader.Read("itemID", itemID);
    reader.Read("count", count);
}

} // namespace Kovalt::inline Store
