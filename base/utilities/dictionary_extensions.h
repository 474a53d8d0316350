#pragma once

#include "base/utilities/collection_traits.h"
#include "engine/core/ordered_map.h"

#include <functional>
#include <memory>
#include <utility>

// Operations on any kind of map. Those that they make are OrderedMaps, in which a key that is met
// again keeps its first place and takes its last value.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {
namespace CollectionDetail {

template <class Pairs>
using DictionaryOf = OrderedMap<std::remove_const_t<typename ItemOf<Pairs>::first_type>,
                                typename ItemOf<Pairs>::second_type>;

} // namespace CollectionDetail

// A copy of the value, or a value-initialised one when the key is absent.
template <DictionaryRange Map>
typename Map::mapped_type Get(const Map& dictionary, const typename Map::key_type& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? typename Map::mapped_type{} : found->second;
}

// The first key that holds the value. A null value is never found.
template <DictionaryRange Map>
typename Map::key_type GetKey(const Map& source, const typename Map::mapped_type& value) {
    for (const auto& [key, stored] : source)
        if (!IsNullItem(stored) && stored == value)
            return key;
    return {};
}

template <DictionaryRange Map>
void Set(Map& dictionary, typename Map::key_type key, typename Map::mapped_type value) {
    dictionary.insert_or_assign(std::move(key), std::move(value));
}

// The value of the key, which is added when it is absent; a shared pointer is then given a new
// object. In an OrderedMap the reference lasts until the next key is added or removed.
template <DictionaryRange Map>
typename Map::mapped_type& GetAndAdd(Map& dictionary, const typename Map::key_type& key) {
    using Value = typename Map::mapped_type;
    if constexpr (requires { typename Value::weak_type; })
        if (!dictionary.count(key))
            return dictionary[key] = std::make_shared<typename Value::element_type>();
    return dictionary[key];
}

template <DictionaryRange Map, std::ranges::input_range Pairs>
void AddPairs(Map& original, Pairs&& source) {
    for (const auto& [key, value] : source)
        Set(original, key, value);
}

// Makes the dictionary hold just these pairs, which may be a view of it.
template <DictionaryRange Map, std::ranges::input_range Pairs>
void Reuse(Map& dictionary, Pairs&& elements) {
    Map refilled;
    AddPairs(refilled, elements);
    dictionary = std::move(refilled);
}

// A new dictionary without the pairs that meet the condition. The argument keeps all of them.
template <std::ranges::input_range Pairs, class Condition>
[[nodiscard]] CollectionDetail::DictionaryOf<Pairs> RemoveAll(Pairs&& pairs, Condition condition) {
    CollectionDetail::DictionaryOf<Pairs> kept;
    for (const auto& pair : pairs)
        if (!std::invoke(condition, pair))
            Set(kept, pair.first, pair.second);
    return kept;
}

template <std::ranges::input_range Pairs>
CollectionDetail::DictionaryOf<Pairs> ToDictionary(Pairs&& pairs) {
    CollectionDetail::DictionaryOf<Pairs> dictionary;
    AddPairs(dictionary, pairs);
    return dictionary;
}

// The items become the values.
template <std::ranges::input_range Items, class KeySelector>
auto ToDictionaryKey(Items&& items, KeySelector getKey) {
    using Key = std::decay_t<std::invoke_result_t<KeySelector&, const ItemOf<Items>&>>;
    OrderedMap<Key, ItemOf<Items>> dictionary;
    for (const auto& item : items)
        Set(dictionary, std::invoke(getKey, item), item);
    return dictionary;
}

// The items become the keys.
template <std::ranges::input_range Items, class ValueSelector>
auto ToDictionaryValue(Items&& items, ValueSelector getValue) {
    using Value = std::decay_t<std::invoke_result_t<ValueSelector&, const ItemOf<Items>&>>;
    OrderedMap<ItemOf<Items>, Value> dictionary;
    for (const auto& item : items)
        Set(dictionary, item, std::invoke(getValue, item));
    return dictionary;
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
