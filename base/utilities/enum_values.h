#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Kovalt::inline Utilities::Utils {

// The members of an enumeration by their value read as unsigned, so negative ones come last.
// C++ cannot list them, so the enumeration does, in a function beside it:
//     constexpr auto EnumMembers(Mode) { return std::array{Mode::Swap, Mode::Tap}; }
template <class T>
    requires std::is_enum_v<T>
std::vector<T> EnumValues() {
    const auto members = EnumMembers(T{});
    std::vector<T> values(members.begin(), members.end());
    std::ranges::sort(values, {},
                      [](T value) { return static_cast<std::make_unsigned_t<T>>(value); });
    return values;
}

} // namespace Kovalt::inline Utilities::Utils
