#include "base/utilities/numerals.h"

#include "engine/core/errors.h"

#include <string_view>
#include <utility>

namespace Kovalt::inline Utilities::Utils {

std::string ToRoman(int number) {
    if (number < 0 || number > 3999)
        throw OutOfRangeError("insert value betwheen 1 and 3999");

    constexpr std::pair<int, std::string_view> numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string text;
    for (const auto& [value, numeral] : numerals)
        for (; number >= value; number -= value)
            text += numeral;
    return text;
}

} // namespace Kovalt::inline Utilities::Utils
