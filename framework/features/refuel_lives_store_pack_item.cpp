/*
 * Ties a store pack to the life system, which both methods look up on each call: Has compares the
 * count with the limit, and Redeem fills up through SetFull.
 */
#include "framework/features/refuel_lives_store_pack_item.h"

#include "framework/features/life_system.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt::inline Features {

bool RefuelLivesStorePackItem::Has() const {
    const auto lifeSystem = Integration::Get<LifeSystem>();
    return !lifeSystem || lifeSystem->Lives().count >= lifeSystem->lifeCount;
}

void RefuelLivesStorePackItem::Redeem() {
    if (const auto lifeSystem = Integration::Get<LifeSystem>())
        lifeSystem->SetFull();
    UIRefresh::Invoke();
}

} // namespace Kovalt::inline Features
