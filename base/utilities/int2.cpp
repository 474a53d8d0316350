/*
 * Converts cell coordinates to and from text, and measures distances and area membership. Text has
 * a word for the null coordinate, while the measuring methods read components through accessors
 * that raise for it.
 */
#include "base/utilities/int2.h"

#include "base/utilities/k_math.h"
#include "base/utilities/number_text.h"
#include "base/utilities/regex.h"

namespace Kovalt::inline Utilities {

int2 int2::Parse(std::string_view raw) {
    // Null must be the whole text, whereas a coordinate may have other text around it.
    if (raw == nullText)
        return Null;

    static const Regex parser(R"(\((?<x>-?[0-9]+),\s*(?<y>-?[0-9]+)\))");
    const std::optional<RegexMatch> match = parser.Search(raw);
    if (!match) {
        throw FormatError(fmt::format(
            "Can't to parse \"{}\" to int2 format. It must have next format: (int,int)", raw));
    }
    return {NumberText::ParseInt(match->Group("x")), NumberText::ParseInt(match->Group("y"))};
}

std::string int2::ToString() const {
    return isNull ? std::string(nullText) : fmt::format("({}, {})", x, y);
}

int int2::FourSideDistanceTo(int2 other) const {
    const int2 offset = *this - other;
    return KMath::Wrap(std::int64_t{KMath::Abs(offset.x)} + KMath::Abs(offset.y));
}

int int2::EightSideDistanceTo(int2 other) const {
    const int2 offset = *this - other;
    return KMath::Max(KMath::Abs(offset.x), KMath::Abs(offset.y));
}

bool area::Contains(int2 point) const {
    // Both are read up front, since the && chain below could stop before it reaches a null size.
    const int width = Width();
    const int height = Height();
    const std::int64_t column = std::int64_t{point.X()} - position.X();
    const std::int64_t row = std::int64_t{point.Y()} - position.Y();
    // The far edges are excluded: from column 2, a width of 3 covers 2 to 4.
    return column >= 0 && column < width && row >= 0 && row < height;
}

} // namespace Kovalt::inline Utilities
