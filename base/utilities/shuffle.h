#pragma once

#include "base/utilities/dictionary_extensions.h"
#include "base/utilities/k_random.h"
#include "base/utilities/sequence.h"
#include "engine/core/errors.h"

#include <string>

// Random orders in which no item keeps its place. A null generator means the main one.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {
namespace CollectionDetail {

// The positions 0 to count - 1 as one cycle (Sattolo's algorithm), from count - 1 draws.
std::vector<int> ShuffledPositions(std::ptrdiff_t count, KRandom* random, std::string_view key);

} // namespace CollectionDetail

// The draws are taken at the first step of each walk, so the generator must outlive the sequence.
// With a key they come from its child: every walk then gives the same order, and the generator
// stays as it is.
template <std::ranges::input_range Items>
    requires(!DictionaryRange<Items>)
Sequence<ItemOf<Items>> Shuffle(Items&& items, KRandom* random = nullptr, std::string key = {}) {
    const auto walk = [](auto source, KRandom* random,
                         std::string key) -> Generator<ItemOf<Items>> {
        auto&& list = CollectionDetail::AsList(*source);
        const auto count = std::ranges::ssize(list);
        for (const int position : CollectionDetail::ShuffledPositions(count, random, key)) {
            if (position >= std::ranges::ssize(list))
                throw OutOfRangeError("The list shrank while it was being shuffled");
            co_yield std::ranges::begin(list)[position];
        }
    };
    return Sequence<ItemOf<Items>>(walk, Hold(std::forward<Items>(items)), random, std::move(key));
}

// A new dictionary with the same pairs.
template <DictionaryRange Map>
[[nodiscard]] auto Shuffle(const Map& dictionary, KRandom* random = nullptr) {
    return ToDictionary(Shuffle(ToList(dictionary), random));
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
