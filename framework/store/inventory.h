#pragma once

#include "engine/core/ordered_map.h"
#include "framework/storage/game_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kovalt::inline Store {

// The module of the player data that counts what the player holds of each item of the store's
// catalogue, such as boosters and currencies, by the item's ID. An ID without an entry holds 0.
// Counts never go below 0 and never wrap: they stop at the largest int.
class Inventory final : public GameData::Module {
public:
    // The module of the player data, made empty when it is missing.
    static std::shared_ptr<Inventory> Get();

    int GetItemCount(std::string_view itemID) const;
    // Only a count above 0 changes anything.
    void EarnItems(std::string_view itemID, int count);
    // Only a count above 0 changes anything. Spending more than is held leaves 0: whoever must
    // refuse asks GetItemCount first.
    void SpendItems(std::string_view itemID, int count);

    // "counts", a block of IDs and counts. Reading replaces what it held.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    OrderedMap<std::string, int> counts;
};

} // namespace Kovalt::inline Store
