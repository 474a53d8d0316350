/*
 * Loads the packaged "Store" catalogue and runs the passes that cover all of it: initialization,
 * the gathering of text keys and the publishing of currency values. Each pass starts at GetStorage
 * and narrows the items by type where it needs to. Records write their base's entries before their
 * own and read them in the same order.
 */
#include "framework/store/store_item.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/labels/reference_values.h"
#include "framework/store/inventory.h"

namespace Kovalt::inline Store {

Storage<StoreItem>& StoreItem::GetStorage() {
    return Storage<StoreItem>::Packaged("Store", true);
}

void StoreItem::InitializeOnLoad() {
    for (const auto& item : GetStorage().Items())
        item->Initialize();
}

std::vector<std::string> StoreItem::GetKeys() {
    std::vector<std::string> keys;
    // Every good lists the shared key "Pages/Store/locked", so repeats are dropped and a key keeps
    // its first place.
    for (const auto& item : GetStorage().Items<ILocalized>())
        for (auto& key : item->GetLocalizationKeys())
            if (std::ranges::find(keys, key) == keys.end())
                keys.push_back(std::move(key));
    return keys;
}

void StoreItem::Serialize(Writer& writer) const {
    writer.Write("ID", id);
    writer.Write("storageElementFlags", storageElementFlags);
}

void StoreItem::Deserialize(const Reader& reader) {
    id = reader.Read<std::string>("ID");
    storageElementFlags = reader.Read<StorageElementFlags>("storageElementFlags");
}

void Currency::AddReferences() {
    for (const auto& currency : GetStorage().Items<Currency>()) {
        const std::string id = currency->ID();
        // The count is asked for at each reading, so it follows the inventory. The ID is captured
        // by value because the local ends with the loop step.
        ReferenceValues::Add(id, [id] { return Inventory::Get()->GetItemCount(id); });
        ReferenceValues::Add(id + "_symbol", [symbol = currency->symbol] { return symbol; });
    }
}

void Currency::Serialize(Writer& writer) const {
    InventoryItem::Serialize(writer);
    writer.Write("symbol", symbol);
}

void Currency::Deserialize(const Reader& reader) {
    InventoryItem::Deserialize(reader);
    reader.Read("symbol", symbol);
}

} // namespace Kovalt::inline Store
