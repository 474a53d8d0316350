#pragma once

#include "framework/scroll/virtualized_scroll.h"

namespace Kovalt::inline Store {

class StoreGood;

// A scrolling list of the goods of one group of the store's catalogue, by ascending order; with no
// group, of every good. Its bodies follow the player's data on each interface refresh.
class StoreList final : public VirtualizedScroll {
public:
    static void Describe(FieldTable<StoreList>& table);

    // Lists the goods, then prepares the scroll.
    void Initialize() override;

    // The goods that a list of that group shows, in its order.
    static std::vector<std::shared_ptr<StoreGood>> GoodsOf(std::string_view group);

    std::string group;
};

} // namespace Kovalt::inline Store
