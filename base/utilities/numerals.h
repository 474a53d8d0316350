#pragma once

#include <string>

namespace Kovalt::inline Utilities::Utils {

// The empty text for 0. Raises OutOfRangeError outside 0 to 3999.
std::string ToRoman(int number);

// Without `zero`, 0 counts as positive.
constexpr int Sign(int value, bool zero) {
    if (value == 0 && zero)
        return 0;
    return value < 0 ? -1 : 1;
}

} // namespace Kovalt::inline Utilities::Utils
