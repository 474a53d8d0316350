#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as stored files spell them, whatever the locale. The Parse functions raise FormatError
// for a text of another form and OverflowError for a number that does not fit.
namespace Kovalt::inline Utilities::NumberText {

std::string FormatInteger(std::int64_t value);
// Decimal digits after an optional sign, with optional white space around.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);

// Upper-case hexadecimal, without a prefix or leading zeros.
std::string FormatByte(std::uint8_t value);
// Hexadecimal digits after an optional '+' and an optional 0x. No white space.
std::uint8_t ParseByte(std::string_view text);

// Seven significant digits, ties to even, so not every float reads back the same: 0.3333333,
// 1.234568E+07, 1E-05, NaN, -Infinity.
std::string FormatFloat(float value);
// A comma groups digits and is never a decimal point: 1,5 is 15. A number too small for a float
// is zero.
float ParseFloat(std::string_view text);

} // namespace Kovalt::inline Utilities::NumberText
