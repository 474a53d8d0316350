#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/sequence.h"

#include <array>
#include <type_traits>

namespace Kovalt::inline Extensions::Enumerator {

// The numbers from `start` up to and including `end`; a step that is not positive never gets there.
// Steps are added one at a time: integers wrap around, and the rounding of floats adds up.
Sequence<int> For(int start, int end, int step);
Sequence<float> For(float start, float end, float step);

} // namespace Kovalt::inline Extensions::Enumerator

namespace Kovalt::inline Utilities::Utils {

// The items of each collection in turn. The collections are kept as Hold keeps them.
template <std::ranges::input_range... Collections>
auto ForEachCollection(Collections&&... collections) {
    using Item = std::common_type_t<ItemOf<Collections>...>;
    using Parts = std::array<Sequence<Item>, sizeof...(Collections)>;
    const auto walkOne = [](auto collection) -> Generator<Item> {
        for (const auto& item : CollectionDetail::Walk(*collection))
            co_yield item;
    };
    const auto walkAll = [](Parts parts) -> Generator<Item> {
        for (const Sequence<Item>& part : parts)
            for (Item& item : part)
                co_yield std::move(item);
    };
    return Sequence<Item>(
        walkAll, Parts{Sequence<Item>(walkOne, Hold(std::forward<Collections>(collections)))...});
}

template <class T>
Sequence<T> ForEachValues() {
    return {};
}

template <class T, std::convertible_to<T>... Others>
Sequence<T> ForEachValues(T first, Others... others) {
    return ForEachCollection(
        std::array<T, 1 + sizeof...(Others)>{std::move(first), std::move(others)...});
}

} // namespace Kovalt::inline Utilities::Utils
