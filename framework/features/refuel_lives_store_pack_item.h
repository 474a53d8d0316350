#pragma once

#include "framework/store/store_pack_item.h"

namespace Kovalt::inline Features {

// Fills the lives up, as a pack of the store hands out.
class RefuelLivesStorePackItem final : public StorePackItem {
public:
    // With full lives, or with no life system, there is nothing to fill.
    bool Has() const override;
    // Takes no life from a player who has more than the full count. Refreshes the interface.
    void Redeem() override;
};

} // namespace Kovalt::inline Features
