#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/sequence.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

// Lazy views of a range. They keep it as Hold does: a named container must outlive them.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {

template <std::ranges::input_range Items>
Sequence<ItemOf<Items>> NotNull(Items&& items) {
    const auto walk = [](auto source) -> Generator<ItemOf<Items>> {
        for (const auto& item : CollectionDetail::Walk(*source))
            if (!IsNullItem(item))
                co_yield item;
    };
    return Sequence<ItemOf<Items>>(walk, Hold(std::forward<Items>(items)));
}

// The items that `values` does not contain at the moment they are reached.
template <std::ranges::input_range Items,
          std::ranges::input_range Values = std::vector<ItemOf<Items>>>
Sequence<ItemOf<Items>> Exclude(Items&& items, Values&& values) {
    const auto walk = [](auto source, auto excluded) -> Generator<ItemOf<Items>> {
        for (const auto& item : CollectionDetail::Walk(*source))
            if (std::ranges::find(*excluded, item) == std::ranges::end(*excluded))
                co_yield item;
    };
    return Sequence<ItemOf<Items>>(walk, Hold(std::forward<Items>(items)),
                                   Hold(std::forward<Values>(values)));
}

// The first item of each key.
template <std::ranges::input_range Items, class GetKey>
Sequence<ItemOf<Items>> DistinctBy(Items&& items, GetKey keySelector) {
    using Item = ItemOf<Items>;
    const auto walk = [](auto source, GetKey getKey) -> Generator<Item> {
        std::unordered_set<std::remove_cvref_t<std::invoke_result_t<GetKey&, const Item&>>> seen;
        for (const auto& item : CollectionDetail::Walk(*source))
            if (seen.insert(std::invoke(getKey, item)).second)
                co_yield item;
    };
    return Sequence<Item>(walk, Hold(std::forward<Items>(items)), std::move(keySelector));
}

// Passes each item to `initializer` just before it is produced. Of a plain value, only the copy
// that is produced can be changed.
template <std::ranges::input_range Items, class Initializer>
Sequence<ItemOf<Items>> Initialize(Items&& items, Initializer initializer) {
    using Item = ItemOf<Items>;
    const auto walk = [](auto source, Initializer initialize) -> Generator<Item> {
        for (Item item : CollectionDetail::Walk(*source)) {
            std::invoke(initialize, item);
            co_yield std::move(item);
        }
    };
    return Sequence<Item>(walk, Hold(std::forward<Items>(items)), std::move(initializer));
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
