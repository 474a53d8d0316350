/*
 * Draws the order of positions by which the header's Shuffle reads its list.
 */
#include "base/utilities/shuffle.h"

#include <numeric>

namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {

std::vector<int> CollectionDetail::ShuffledPositions(std::ptrdiff_t count, KRandom* random,
                                                     std::string_view key) {
    KRandom& parent = KRandom::OrMain(random);
    std::optional<KRandom> child;
    KRandom& generator = key.empty() ? parent : child.emplace(parent.NewRandom(key));

    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // The partner is drawn from below i, so with two or more positions none keeps its place; a
    // count of 0 or 1 skips the loop.
    for (int i = static_cast<int>(count) - 1; i > 0; --i)
        std::swap(order[i], order[generator.Range(0, i - 1)]);
    return order;
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
