/*
 * Stores random generators, coordinates and ranges as short quoted texts and parses them back. The
 * packers differ in how they treat malformed text: some raise, one can return null, and the range
 * packers fall back to a default range.
 */
#include "base/serialization/utility_packers.h"

#include "base/utilities/number_text.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"

#include <fmt/core.h>

namespace Kovalt::inline Serialization {
namespace {

// Guard keeps a parse failure from reaching the caller, and the range then still has its default
// value because the assignment never took place.
template <class Range>
Range ParseOrZero(std::string_view text) {
    Range range;
    Console::Guard([&] { range = Range::Parse(text); });
    return range;
}

} // namespace

void KRandomPacker::PackValue(const KRandom& value, Writer& writer) const {
    // A generator whose state equals its seed needs one number, and UnpackValue rebuilds it from
    // the seed alone.
    if (value.Last() == value.InitialSeed())
        writer.AddScreened(value.InitialSeed());
    else
        writer.AddScreenedFew({value.InitialSeed(), separator, value.Last()});
}

std::optional<KRandom> KRandomPacker::UnpackValue(const Reader& entry) const {
    const std::string_view text = entry.Text();
    const std::size_t split = text.find(separator);
    // Without a separator, split is npos and substr takes the whole text. For "42.7" split is 2,
    // so the seed is 42 and the state 7.
    const std::int64_t seed = NumberText::ParseLong(text.substr(0, split));
    if (split == text.npos)
        return KRandom(seed);
    // A second separator, as in "1.2.3", makes the read fail without a report.
    if (split != text.rfind(separator))
        return std::nullopt;
    return KRandom(seed, NumberText::ParseLong(text.substr(split + 1)));
}

void Int2Packer::PackValue(const int2& value, Writer& writer) const {
    if (value.IsNull())
        writer.AddScreened(nullValue);
    else
        writer.AddScreenedFew({value.X(), separator, value.Y()});
}

std::optional<int2> Int2Packer::UnpackValue(const Reader& entry) const {
    const std::string_view text = entry.Text();
    if (text == nullValue)
        return int2::Null;
    // "3x-1" splits at index 1 into X = 3 and Y = -1. The null text has to be handled before this,
    // as it contains no separator.
    const std::size_t split = text.rfind(separator);
    if (split == text.npos)
        throw FormatError(fmt::format("\"{}\" is not a coordinate", text));
    return int2{NumberText::ParseInt(text.substr(0, split)),
                NumberText::ParseInt(text.substr(split + 1))};
}

void FloatRangePacker::PackValue(const FloatRange& value, Writer& writer) const {
    writer.AddScreened(value.ToString());
}

std::optional<FloatRange> FloatRangePacker::UnpackValue(const Reader& entry) const {
    return ParseOrZero<FloatRange>(entry.Text());
}

void IntRangePacker::PackValue(const IntRange& value, Writer& writer) const {
    writer.AddScreened(value.ToString());
}

std::optional<IntRange> IntRangePacker::UnpackValue(const Reader& entry) const {
    return ParseOrZero<IntRange>(entry.Text());
}

} // namespace Kovalt::inline Serialization
