#pragma once

#include "base/serialization/serializable.h"
#include "framework/localization/localized_text.h"
#include "framework/storage/storage.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Store {

// A record of the store's catalogue "Store": a currency or another item that the player holds in
// counts, or a good that the store shows.
class StoreItem : public ISerializableID,
                  public IStorageElementExtraData,
                  public std::enable_shared_from_this<StoreItem> {
public:
    static constexpr int initializeOrder = 0;

    // The packaged catalogue, read when first asked for. It never changes.
    static Storage<StoreItem>& GetStorage();
    // The launch step: Initialize of every item, in the catalogue's order.
    static void InitializeOnLoad();
    // The keys of every item that shows texts, for the tools that check the languages.
    static std::vector<std::string> GetKeys();

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    virtual void Initialize() {}

    // "ID", "storageElementFlags". An absent entry reads as empty.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    std::string id;
};

// An item that the player holds in counts, kept by the Inventory under the item's ID.
class InventoryItem : public StoreItem, public ILocalized {
public:
    std::vector<std::string> GetLocalizationKeys() const override { return {}; }
};

// Money of the store, which the currency packs take.
class Currency final : public InventoryItem {
public:
    // For each currency of the catalogue, the reference value "<ID>" (the count held) and
    // "<ID>_symbol" (its sign).
    static void AddReferences();

    // The base's entries, then "symbol".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Written after an amount, as in prices.
    std::string symbol;
};

} // namespace Kovalt::inline Store
