#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <vector>

// What the operations over collections share. They take any range; where one has no item to give,
// it gives a value-initialised one: null, zero or empty.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {

template <class Items>
using ItemOf = std::ranges::range_value_t<Items>;

// Looser than random_access_range, which the iterators of OrderedMap just miss.
template <class Items>
concept IndexedRange =
    std::ranges::sized_range<Items> && requires(Items& items) { std::ranges::begin(items)[0]; };

template <class Items>
concept DictionaryRange = requires { typename std::remove_cvref_t<Items>::mapped_type; };

// Pointers, handles and optionals: whatever is tested with `!` without being a number.
template <class T>
concept PointerLike =
    (std::is_pointer_v<T> || std::is_class_v<T>) && requires(const T& item) { !item; };

// A plain value is never null.
template <class T>
bool IsNullItem([[maybe_unused]] const T& item) {
    if constexpr (PointerLike<T>)
        return !item;
    else if constexpr (std::same_as<T, std::any>)
        return !item.has_value();
    else
        return false;
}

// A new list of the items.
template <std::ranges::input_range Items>
std::vector<ItemOf<Items>> ToList(Items&& items) {
    std::vector<ItemOf<Items>> list;
    if constexpr (std::ranges::sized_range<Items>)
        list.reserve(std::ranges::size(items));
    for (auto&& item : items)
        list.push_back(std::forward<decltype(item)>(item));
    return list;
}

namespace CollectionDetail {

// Walks a list by position, so that the list may grow or shrink between two steps.
template <class List>
struct PositionWalk {
    List* list;
    std::ptrdiff_t position = 0;

    PositionWalk begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }

    decltype(auto) operator*() const { return std::ranges::begin(*list)[position]; }
    void operator++() { ++position; }
    bool operator==(std::default_sentinel_t) const { return position >= std::ranges::ssize(*list); }
};

// For a loop that calls out or yields between two items.
template <class Items>
decltype(auto) Walk(Items& items) {
    if constexpr (IndexedRange<Items>)
        return PositionWalk<Items>{&items};
    else
        return (items);
}

// A list as it is, and any other range as a list of its items.
template <class Items>
decltype(auto) AsList(Items& items) {
    if constexpr (IndexedRange<Items>)
        return (items);
    else
        return ToList(items);
}

struct AcceptAll {
    bool operator()(const auto&) const { return true; }
};

} // namespace CollectionDetail
} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
