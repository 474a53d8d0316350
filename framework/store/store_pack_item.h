#pragma once

#include "base/serialization/serializable.h"

#include <string>

namespace Kovalt::inline Store {

// What a pack of the store hands out when it is redeemed.
class StorePackItem : public virtual ISerializable {
public:
    // Whether the player already has this for good, so that a pack of such items is owned.
    virtual bool Has() const = 0;
    virtual void Redeem() = 0;

    void Serialize(Writer& /*writer*/) const override {}
    void Deserialize(const Reader& /*reader*/) override {}
};

// A count of an item of the inventory, such as boosters or a currency. Counts can always be
// added, so the player never has it for good.
class StorePackItemCount final : public StorePackItem {
public:
    bool Has() const override { return false; }
    // Earns the count, then refreshes the interface.
    void Redeem() override;

    // "itemID", then "count".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string itemID;
    int count = 100;
};

} // namespace Kovalt::inline Store
