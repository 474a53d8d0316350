/*
 * Converts spans of floats and ints to text and back and answers questions about them. Parse
 * searches the text with a pattern built around one bound, has NumberText read both captures, and
 * lets the two-argument constructor order them. Min, Max, IsInRange and Overlaps give the same
 * answer whichever field is larger, while the remaining queries use min and max in their stored
 * roles.
 */
#include "base/utilities/ranges.h"

#include "base/utilities/k_math.h"
#include "base/utilities/number_text.h"
#include "base/utilities/regex.h"
#include "engine/core/errors.h"

namespace Kovalt::inline Utilities {
namespace {

// Each bound sits in a named group of its own, so the alternatives in FloatRange's pattern cannot
// spread past it. Nothing anchors the pattern: "a(1;2)b" yields 1 and 2, but a space inside the
// brackets prevents a match.
Regex RangeParser(std::string_view bound) {
    return Regex(fmt::format(R"(\((?<min>{0})[,;x](?<max>{0})\))", bound));
}

RegexMatch FindBounds(const Regex& parser, std::string_view raw, std::string_view type,
                      std::string_view form) {
    if (std::optional<RegexMatch> match = parser.Search(raw))
        return std::move(*match);
    throw FormatError(fmt::format(
        "Can't to parse \"{}\" to {} format. It must have next format: {}", raw, type, form));
}

template <class Bounds>
bool HoldsAnEndOf(Bounds range, Bounds other) {
    return range.IsInRange(other.min) || range.IsInRange(other.max);
}

} // namespace

FloatRange FloatRange::Parse(std::string_view raw) {
    // A bound takes every form that FormatFloat writes, or a saved range would not load.
    static const Regex parser =
        RangeParser(R"(-?(?:[0-9]*\.)?[0-9]+(?:[eE][-+]?[0-9]+)?|-?Infinity|NaN)");
    const RegexMatch match = FindBounds(parser, raw, "FloatRange", "(float;float)");
    return {NumberText::ParseFloat(match.Group("min")), NumberText::ParseFloat(match.Group("max"))};
}

std::string FloatRange::ToString() const {
    return fmt::format(format, NumberText::FormatFloat(min), NumberText::FormatFloat(max));
}

float FloatRange::Min() const {
    return KMath::Min(min, max);
}

float FloatRange::Max() const {
    return KMath::Max(min, max);
}

float FloatRange::Interval() const {
    return KMath::Abs(max - min);
}

bool FloatRange::IsInRange(float value) const {
    return Min() <= value && value <= Max();
}

bool FloatRange::Overlaps(FloatRange other) const {
    // Both directions are needed: (0;10) has no end inside (3;5), though (3;5) lies wholly inside
    // (0;10).
    return HoldsAnEndOf(*this, other) || HoldsAnEndOf(other, *this);
}

float FloatRange::Clamp(float value) const {
    return value < min ? min : KMath::ClampMax(value, max);
}

float FloatRange::Lerp(float t) const {
    return KMath::LerpClamp(min, max, t);
}

float FloatRange::GetTime(float value) const {
    // Equal bounds would divide by zero. For (2;6), 5 gives 0.75 and 8 gives 1.5.
    return min == max ? 0 : (value - min) / (max - min);
}

IntRange IntRange::Parse(std::string_view raw) {
    static const Regex parser = RangeParser("-?[0-9]+");
    const RegexMatch match = FindBounds(parser, raw, "IntRange", "(int;int)");
    return {NumberText::ParseInt(match.Group("min")), NumberText::ParseInt(match.Group("max"))};
}

std::string IntRange::ToString() const {
    return fmt::format(format, min, max);
}

int IntRange::Min() const {
    return KMath::Min(min, max);
}

int IntRange::Max() const {
    return KMath::Max(min, max);
}

bool IntRange::IsInRange(int value) const {
    return Min() <= value && value <= Max();
}

bool IntRange::Overlaps(IntRange other) const {
    return HoldsAnEndOf(*this, other) || HoldsAnEndOf(other, *this);
}

int IntRange::Lerp(float t) const {
    // The subtraction is done in 64 bits, since the span from the smallest to the largest int does
    // not fit an int.
    const auto span = static_cast<float>(std::int64_t{max} - min);
    return KMath::RoundToInt(static_cast<float>(min) + KMath::Clamp01(t) * span);
}

} // namespace Kovalt::inline Utilities
