#pragma once

#include "base/utilities/collection_traits.h"

#include <functional>

namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {

// Calls the function on every item, null ones included. A container of pointers or handles is
// walked over a copy, so the function may add and remove items; plain values are passed in place.
template <std::ranges::input_range Items, class Function>
void ForEach(Items&& items, Function&& function) {
    using Item = ItemOf<Items>;
    if constexpr (PointerLike<Item> && std::copyable<Item> && std::ranges::sized_range<Items>) {
        for (const Item& item : ToList(items))
            std::invoke(function, item);
    } else {
        for (auto&& item : CollectionDetail::Walk(items))
            std::invoke(function, item);
    }
}

// Every item has had one function before any item gets the next.
template <std::ranges::input_range Items, class... Functions>
void ForEachConsistently(Items&& items, Functions&&... functions) {
    (ForEach(items, functions), ...);
}

// Every two items once, the earlier one first: (a, b), (a, c), (b, c).
template <std::ranges::input_range Items, class Function>
void ForEachPair(Items&& items, Function&& function) {
    auto&& list = CollectionDetail::AsList(items);
    for (std::ptrdiff_t i = 0; i < std::ranges::ssize(list); ++i)
        for (std::ptrdiff_t j = i + 1; j < std::ranges::ssize(list); ++j)
            std::invoke(function, std::ranges::begin(list)[i], std::ranges::begin(list)[j]);
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
