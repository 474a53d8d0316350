#pragma once

#include <cstdint>
#include <string_view>

namespace Kovalt::inline Extensions::inline ExtensionString {

// The code of a random key: a 15-bit sum over the text's UTF-16 units, negative only for some texts
// that hold a zero. Changing it changes what every level's seed plays.
std::int64_t CheckSum(std::string_view text);

} // namespace Kovalt::inline Extensions::inline ExtensionString
