#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/k_math.h"
#include "engine/core/errors.h"

#include <algorithm>
#include <functional>

// Changes to a list. The elements that go in or out are read first, so they may be a view of it.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {
namespace CollectionDetail {

template <class Items>
ItemOf<Items> Take(Items& items, std::ranges::iterator_t<Items> place) {
    ItemOf<Items> taken = std::ranges::iter_move(place);
    items.erase(place);
    return taken;
}

} // namespace CollectionDetail

// Makes the list hold just these elements.
template <std::ranges::range List, std::ranges::input_range Elements = std::vector<ItemOf<List>>>
    requires(!DictionaryRange<List>)
void Reuse(List& list, Elements&& elements) {
    auto items = ToList(elements);
    list.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

// Each element removes the first item that equals it, if there is one.
template <std::ranges::range List, std::ranges::input_range Elements = std::vector<ItemOf<List>>>
void RemoveRange(List& list, Elements&& elementsToRemove) {
    for (const auto& element : ToList(elementsToRemove))
        if (const auto found = std::find(list.begin(), list.end(), element); found != list.end())
            list.erase(found);
}

// Only the first item that equals `original` is replaced.
template <std::ranges::forward_range List>
void Replace(List& list, const ItemOf<List>& original, ItemOf<List> replacement) {
    if (const auto found = std::ranges::find(list, original); found != std::ranges::end(list))
        *found = std::move(replacement);
}

template <IndexedRange List>
void Swap(List& list, std::ptrdiff_t index1, std::ptrdiff_t index2) {
    if (index1 < 0 || index1 >= std::ranges::ssize(list))
        throw OutOfRangeError("index1");
    if (index2 < 0 || index2 >= std::ranges::ssize(list))
        throw OutOfRangeError("index2");
    std::ranges::iter_swap(std::ranges::begin(list) + index1, std::ranges::begin(list) + index2);
}

// Both sorts keep items with equal keys in their order. `valuer` is asked again and again, and must
// give an item the same key each time.
template <IndexedRange List, class Valuer>
void Sort(List& list, Valuer valuer) {
    std::ranges::stable_sort(list, KMath::Less(), valuer);
}

template <IndexedRange List, class Valuer>
void SortDescending(List& list, Valuer valuer) {
    std::ranges::stable_sort(list, KMath::Greater(), valuer);
}

// Removes and returns the first item that the filter accepts.
template <std::ranges::forward_range Items, class Filter = CollectionDetail::AcceptAll>
ItemOf<Items> Grab(Items& items, Filter filter = {}) {
    const auto found = std::ranges::find_if(items, filter);
    return found == items.end() ? ItemOf<Items>{} : CollectionDetail::Take(items, found);
}

// Removes and returns the last item that the filter accepts.
template <std::ranges::bidirectional_range Items, class Filter = CollectionDetail::AcceptAll>
ItemOf<Items> GrabLast(Items& items, Filter filter = {}) {
    for (auto place = items.end(); place != items.begin();)
        if (std::invoke(filter, *--place))
            return CollectionDetail::Take(items, place);
    return {};
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
