#include "base/utilities/random_extensions.h"

#include <string_view>

namespace Kovalt::inline Utilities {

std::vector<bool> RandomDetail::DrawPositions(int size, int count, KRandom& random) {
    // A single pick draws even from a single item, as GetRandom of one item does.
    const bool takesAll = count > size || (count == size && count > 1);
    std::vector<bool> drawn(static_cast<std::size_t>(size), takesAll);
    if (takesAll)
        return drawn;

    for (int marked = 0; marked < count;) {
        auto position = drawn.begin() + random.Range(0, size - 1);
        // A generator that has reached 0 stays there, and would draw this position for ever.
        if (random.Last() == 0)
            position = std::find(drawn.begin(), drawn.end(), false);
        if (!*position) {
            *position = true;
            ++marked;
        }
    }
    return drawn;
}

std::string KRandomExtensions::GenerateKey(KRandom& random, int length) {
    constexpr std::string_view alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    std::string key;
    for (int index = 0; index < length; ++index)
        key += random.ValueRange(alphabet);
    return key;
}

} // namespace Kovalt::inline Utilities
