#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/i_default.h"
#include "base/utilities/k_math.h"

#include <algorithm>
#include <functional>
#include <optional>

// Tests and lookups that read a range at once. Their callbacks must not change it.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {
namespace CollectionDetail {

template <class Items, class GetKey>
using KeyOf = std::remove_cvref_t<std::invoke_result_t<GetKey&, const ItemOf<Items>&>>;

template <class Items, class GetKey, class IsBetter>
ItemOf<Items> GetBest(Items& items, GetKey& getKey, IsBetter isBetter) {
    std::optional<ItemOf<Items>> best;
    std::optional<KeyOf<Items, GetKey>> bestKey;
    for (const auto& item : items) {
        auto key = std::invoke(getKey, item);
        if (!bestKey || isBetter(key, *bestKey)) {
            best.emplace(item);
            bestKey = std::move(key);
        }
    }
    return best.value_or(ItemOf<Items>{});
}

template <class Items, class GetKey, class IsBetter>
std::vector<ItemOf<Items>> GetAllBest(Items& items, GetKey& getKey, IsBetter isBetter) {
    std::vector<ItemOf<Items>> best;
    std::optional<KeyOf<Items, GetKey>> bestKey;
    for (const auto& item : items) {
        auto key = std::invoke(getKey, item);
        if (!bestKey || isBetter(key, *bestKey)) {
            best.clear();
            best.push_back(item);
            bestKey = std::move(key);
        } else if (!isBetter(*bestKey, key)) {
            best.push_back(item);
        }
    }
    return best;
}

template <class T>
bool IsMarkedDefault([[maybe_unused]] const T& item) {
    if constexpr (std::is_polymorphic_v<T>) {
        const auto* const markable = dynamic_cast<const IDefault*>(&item);
        return markable && markable->IsDefault();
    } else if constexpr (PointerLike<T> && requires { *item; }) {
        return item && IsMarkedDefault(*item);
    } else {
        return false;
    }
}

} // namespace CollectionDetail

template <std::ranges::range Items>
bool IsEmpty(Items&& items) {
    return std::ranges::begin(items) == std::ranges::end(items);
}

// Whether some item is not null.
template <std::ranges::input_range Items>
bool HasElements(Items&& items) {
    return !std::ranges::all_of(items, IsNullItem<ItemOf<Items>>);
}

// Unlike the other callbacks here, this filter may change a list: its size is read at each step.
template <std::ranges::input_range Items, class Filter>
int Count(Items&& items, Filter filter) {
    int count = 0;
    for (auto&& item : CollectionDetail::Walk(items))
        if (std::invoke(filter, item))
            ++count;
    return count;
}

// Any index may be asked for.
template <std::ranges::input_range Items>
    requires(!DictionaryRange<Items>)
ItemOf<Items> Get(Items&& items, std::ptrdiff_t index) {
    if (index < 0)
        return {};
    const auto end = std::ranges::end(items);
    const auto found = std::ranges::next(std::ranges::begin(items), index, end);
    return found == end ? ItemOf<Items>{} : *found;
}

// -1 when no item equals the value.
template <std::ranges::forward_range Items>
int IndexOf(Items&& items, const ItemOf<Items>& value) {
    const auto found = std::ranges::find(items, value);
    if (found == std::ranges::end(items))
        return -1;
    return static_cast<int>(std::ranges::distance(std::ranges::begin(items), found));
}

// Folds from the left, starting with the first item.
template <std::ranges::input_range Items, class Adder>
ItemOf<Items> Sum(Items&& items, Adder adder) {
    std::optional<ItemOf<Items>> sum;
    for (const auto& item : items)
        sum = sum ? ItemOf<Items>(std::invoke(adder, *sum, item)) : item;
    return sum.value_or(ItemOf<Items>{});
}

// The first of the items with the greatest key. Each key is computed once.
template <std::ranges::input_range Items, class GetKey>
ItemOf<Items> GetMax(Items&& items, GetKey getKey) {
    return CollectionDetail::GetBest(items, getKey, KMath::Greater());
}

template <std::ranges::input_range Items, class GetKey>
ItemOf<Items> GetMin(Items&& items, GetKey getKey) {
    return CollectionDetail::GetBest(items, getKey, KMath::Less());
}

// Every item with the greatest key, in the order of the range.
template <std::ranges::input_range Items, class GetKey = std::identity>
std::vector<ItemOf<Items>> GetAllMax(Items&& items, GetKey getKey = {}) {
    return CollectionDetail::GetAllBest(items, getKey, KMath::Greater());
}

template <std::ranges::input_range Items, class GetKey = std::identity>
std::vector<ItemOf<Items>> GetAllMin(Items&& items, GetKey getKey = {}) {
    return CollectionDetail::GetAllBest(items, getKey, KMath::Less());
}

template <std::ranges::input_range Items, class Filter = CollectionDetail::AcceptAll>
ItemOf<Items> FirstOrDefaultFiltered(Items&& items, Filter filter = {}) {
    const auto found = std::ranges::find_if(items, filter);
    return found == std::ranges::end(items) ? ItemOf<Items>{} : *found;
}

// Tries the filters in turn. A filter whose first match is null counts as having found nothing.
template <std::ranges::input_range Items, class... Filters>
    requires(sizeof...(Filters) > 1)
ItemOf<Items> FirstOrDefaultFiltered(Items&& items, Filters... filters) {
    auto&& list = CollectionDetail::AsList(items);
    auto found = std::ranges::begin(list);
    const auto finds = [&](auto& filter) {
        found = std::ranges::find_if(list, filter);
        return found != std::ranges::end(list) && !IsNullItem(*found);
    };
    return (finds(filters) || ...) ? *found : ItemOf<Items>{};
}

// The first item that is marked as the default, else the first item.
template <std::ranges::input_range Items>
ItemOf<Items> IDefaultOrFirst(Items&& items) {
    std::optional<ItemOf<Items>> first;
    for (const auto& item : items) {
        if (CollectionDetail::IsMarkedDefault(item))
            return item;
        if (!first)
            first.emplace(item);
    }
    return first.value_or(ItemOf<Items>{});
}

// The first item that the predicate accepts, else the first marked one, but never just the first.
template <std::ranges::input_range Items, class Predicate>
ItemOf<Items> IDefaultOrFirst(Items&& items, Predicate predicate) {
    std::optional<ItemOf<Items>> marked;
    for (const auto& item : items) {
        if (!marked && CollectionDetail::IsMarkedDefault(item))
            marked.emplace(item);
        if (std::invoke(predicate, item))
            return item;
    }
    return marked.value_or(ItemOf<Items>{});
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
