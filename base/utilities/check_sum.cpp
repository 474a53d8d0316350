#include "base/utilities/check_sum.h"

#include "engine/core/utf8.h"

namespace Kovalt::inline Extensions::inline ExtensionString {

std::int64_t CheckSum(std::string_view text) {
    std::int64_t sum = 12345;
    // A character at a time: its units fit a string's own buffer, so a draw allocates nothing.
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        Utf8::Decode(text, offset);
        for (const char16_t unit : Utf8::ToUtf16(text.substr(start, offset - start))) {
            const std::int64_t factor = unit == 0 ? -1 : unit;
            sum = (sum * factor * 1103515245 / 65536 + 12345) % 32768;
        }
    }
    return sum;
}

} // namespace Kovalt::inline Extensions::inline ExtensionString
