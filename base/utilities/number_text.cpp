#include "base/utilities/number_text.h"

#include "engine/core/errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace Kovalt::inline Utilities::NumberText {
namespace {

constexpr std::string_view decimalDigits = "0123456789";
constexpr std::string_view notANumberText = "NaN";
constexpr std::string_view infinityText = "Infinity";
constexpr std::string_view negativeInfinityText = "-Infinity";

[[noreturn]] void Refuse(std::errc error, std::string_view text, std::string_view kind) {
    if (error == std::errc::result_out_of_range)
        throw OverflowError(fmt::format("\"{}\" is out of range for {}", text, kind));
    throw FormatError(fmt::format("\"{}\" is not {}", text, kind));
}

// Takes the longest run of `characters` off the front of the text.
std::string_view TakeRun(std::string_view& text, std::string_view characters) {
    const std::string_view run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string_view TrimAscii(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    TakeRun(text, whiteSpace);
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

// from_chars knows only the minus sign.
std::string_view WithoutPlus(std::string_view text) {
    if (!text.starts_with("+-"))
        TakePrefix(text, "+");
    return text;
}

// As from_chars, but the number must fill the text.
template <class Number, class... Options>
std::errc ReadWhole(std::string_view text, Number& value, Options... options) {
    const char* const end = std::to_address(text.end());
    const auto [stop, error] =
        std::from_chars(std::to_address(text.begin()), end, value, options...);
    return stop == end ? error : std::errc::invalid_argument;
}

template <class Integer>
std::errc ReadDecimal(std::string_view text, Integer& value) {
    return ReadWhole(WithoutPlus(TrimAscii(text)), value);
}

template <class Integer>
Integer ParseDecimal(std::string_view text, std::string_view kind) {
    Integer value = 0;
    if (const std::errc error = ReadDecimal(text, value); error != std::errc())
        Refuse(error, text, kind);
    return value;
}

template <class Integer>
std::optional<Integer> TryParseDecimal(std::string_view text) {
    Integer value = 0;
    return ReadDecimal(text, value) == std::errc() ? std::optional(value) : std::nullopt;
}

// from_chars reports "too small" and "too large" alike. This tells them apart, for a well-formed
// number without a sign that is either.
bool IsTiny(std::string_view number) {
    const std::string_view mantissa = TakeRun(number, ".0123456789");
    const auto point = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    const auto firstDigit = static_cast<std::int64_t>(mantissa.find_first_not_of(".0"));
    const std::string_view exponentText = number.empty() ? "0" : number.substr(1);
    const std::optional<std::int64_t> exponent = TryParseLong(exponentText);
    return exponent ? *exponent < firstDigit - point : exponentText.starts_with('-');
}

std::errc ReadMagnitude(std::string_view text, float& value) {
    // This keeps out a leading comma, a second sign, and the "inf" and "nan" of from_chars.
    if (text.find_first_of(decimalDigits) != 0 && !text.starts_with('.'))
        return std::errc::invalid_argument;

    std::string number(TakeRun(text, ",0123456789"));
    std::erase(number, ',');
    number += text;

    const std::errc error = ReadWhole(number, value);
    if (error != std::errc::result_out_of_range || !IsTiny(number))
        return error;
    value = 0;
    return {};
}

} // namespace

std::string FormatInteger(std::int64_t value) {
    return std::to_string(value);
}

int ParseInt(std::string_view text) {
    return ParseDecimal<int>(text, "a 32-bit integer");
}

std::int64_t ParseLong(std::string_view text) {
    return ParseDecimal<std::int64_t>(text, "a 64-bit integer");
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParseDecimal<int>(text);
}

std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return TryParseDecimal<std::int64_t>(text);
}

std::string FormatByte(std::uint8_t value) {
    return fmt::format("{:X}", value);
}

std::uint8_t ParseByte(std::string_view text) {
    std::string_view digits = WithoutPlus(text);
    if (!TakePrefix(digits, "0x"))
        TakePrefix(digits, "0X");
    std::uint8_t value = 0;
    if (const std::errc error = ReadWhole(digits, value, 16); error != std::errc())
        Refuse(error, text, "a hexadecimal byte");
    return value;
}

std::string FormatFloat(float value) {
    if (std::isnan(value))
        return std::string(notANumberText);
    if (std::isinf(value))
        return std::string(value > 0 ? infinityText : negativeInfinityText);
    if (value == 0)
        return "0";

    constexpr int significantDigits = 7;
    std::string text(sizeof "-1.234567e+38", '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::general, significantDigits);
    text.resize(static_cast<std::size_t>(written.ptr - text.data()));
    std::ranges::replace(text, 'e', 'E');
    return text;
}

float ParseFloat(std::string_view text) {
    using Limits = std::numeric_limits<float>;
    std::string_view number = TrimAscii(text);
    if (number == notANumberText)
        return Limits::quiet_NaN();
    if (number == infinityText)
        return Limits::infinity();
    if (number == negativeInfinityText)
        return -Limits::infinity();

    number = WithoutPlus(number);
    const bool isNegative = TakePrefix(number, "-");
    float magnitude = 0;
    if (const std::errc error = ReadMagnitude(number, magnitude); error != std::errc())
        Refuse(error, text, "a float");
    return isNegative ? -magnitude : magnitude;
}

} // namespace Kovalt::inline Utilities::NumberText
