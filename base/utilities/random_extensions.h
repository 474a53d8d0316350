#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/k_math.h"
#include "base/utilities/k_random.h"
#include "base/utilities/ranges.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <vector>

namespace Kovalt::inline Utilities {

namespace RandomDetail {

// A lazy range is walked once into a list, since walking it may have effects or give other items.
template <class Items>
decltype(auto) Settled(Items& items) {
    if constexpr (std::ranges::forward_range<Items> &&
                  !std::ranges::view<std::remove_const_t<Items>>)
        return (items);
    else
        return ToList(items);
}

// Marks `count` of `size` positions, or all when there are no more than that.
std::vector<bool> DrawPositions(int size, int count, KRandom& random);

} // namespace RandomDetail

// Picks from collections. A null generator means KRandom::Main(), and an empty collection gives the
// zero value without a draw.
inline namespace KRandomExtensions {

template <std::ranges::input_range Items>
ItemOf<Items> GetRandom(Items&& items, KRandom* random = nullptr, RandomKey key = {}) {
    return KRandom::OrMain(random).ValueRange(RandomDetail::Settled(items), key);
}

// Up to `count` items from distinct positions, in the collection's order.
template <std::ranges::input_range Items>
std::vector<ItemOf<Items>> GetRandom(Items&& items, int count, KRandom* random = nullptr) {
    auto&& candidates = RandomDetail::Settled(items);
    const auto size = static_cast<int>(std::ranges::distance(candidates));
    const std::vector<bool> drawn =
        RandomDetail::DrawPositions(size, count, KRandom::OrMain(random));

    std::vector<ItemOf<Items>> picks;
    std::size_t position = 0;
    for (auto&& item : candidates)
        if (drawn[position++])
            picks.push_back(item);
    return picks;
}

// A negative weight counts as 0.
template <std::ranges::input_range Items, class GetWeight>
ItemOf<Items> GetRandomWithWeight(Items&& items, GetWeight getWeight, KRandom* random = nullptr) {
    return KRandom::OrMain(random).ValueByWeight(RandomDetail::Settled(items), [&](auto&& item) {
        return KMath::ClampMin(static_cast<float>(std::invoke(getWeight, item)), 0);
    });
}

// Picks among the items that `filter` accepts, and removes the first one equal to the pick.
template <std::ranges::forward_range Items, class M = ItemOf<Items>>
M GrabRandom(Items& items, KRandom* random = nullptr, RandomKey key = {},
             const std::function<bool(const std::type_identity_t<M>&)>& filter = {}) {
    std::vector<M> candidates;
    for (const M& item : items)
        if (!filter || filter(item))
            candidates.push_back(item);
    if (candidates.empty())
        return {};

    M pick = GetRandom(candidates, random, key);
    if (const auto place = std::ranges::find(items, pick); place != std::ranges::end(items))
        items.erase(place);
    return pick;
}

// A text of letters and digits, one draw to a character.
std::string GenerateKey(KRandom& random, int length);

} // namespace KRandomExtensions

inline namespace KRandomExtensionsForEngine {

inline float Range(KRandom& random, FloatRange range, RandomKey key = {}) {
    return random.Range(range.min, range.max, key);
}

inline int Range(KRandom& random, IntRange range, RandomKey key = {}) {
    return random.Range(range.min, range.max, key);
}

} // namespace KRandomExtensionsForEngine

} // namespace Kovalt::inline Utilities
