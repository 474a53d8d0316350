/*
 * Picks the goods of a group out of the catalogue, sorts them and hands them to the scroll.
 */
#include "framework/store/store_list.h"

#include "engine/scene/field_table.h"
#include "framework/store/store_good.h"

#include <algorithm>

namespace Kovalt::inline Store {

void StoreList::Describe(FieldTable<StoreList>& table) {
    table.Field("group", &StoreList::group);
}

std::vector<std::shared_ptr<StoreGood>> StoreList::GoodsOf(std::string_view group) {
    auto goods = StoreItem::GetStorage().Items<StoreGood>();
    if (!group.empty())
        std::erase_if(goods, [&](const auto& good) { return good->group != group; });
    // Stable, so goods of equal order keep their catalogue order: orders 2, 1, 1 give second,
    // third, first.
    std::ranges::stable_sort(goods, {}, [](const auto& good) { return good->order; });
    return goods;
}

void StoreList::Initialize() {
    SetList(GoodsOf(group));
    VirtualizedScroll::Initialize();
}

} // namespace Kovalt::inline Store
