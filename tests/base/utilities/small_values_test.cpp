/*
 * Checks small value helpers: flag operations, ranges and signs at compile time, enumeration of
 * enum members, and the unordered pair.
 */
#include "base/utilities/enum_values.h"
#include "base/utilities/extensions_other.h"
#include "base/utilities/numerals.h"
#include "base/utilities/pair.h"

#include <gmock/gmock.h>

#include <array>
#include <unordered_set>

namespace Kovalt {
namespace {

enum class Bits { A = 1, B = 2, C = 4 };
// A scoped enum has no | of its own; this overload opts Bits in and is not meant to be called.
[[maybe_unused]] void EnableFlags(Bits) {}

static_assert(OverlapFlag(Bits::A | Bits::B, Bits::B | Bits::C) && !OverlapFlag(Bits::A, Bits::B));
static_assert(With(Bits::A, Bits::A | Bits::B) == (Bits::A | Bits::B));
static_assert(Without(Bits::A | Bits::B, Bits::B | Bits::C) == Bits::A);
// Both ends are included, and reversed ends contain nothing.
static_assert(InRange(5, 5, 5) && !InRange(5, 6, 4));
static_assert(!IsEven(-3) && IsEven(0));
// The flag decides whether zero has sign 0 or counts as positive.
static_assert(Utils::Sign(0, true) == 0 && Utils::Sign(0, false) == 1 &&
              Utils::Sign(-7, true) == -1);

enum class Odd { Two = 2, Minus = -1, Zero = 0, None = 0 };
constexpr auto EnumMembers(Odd) {
    return std::array{Odd::Two, Odd::Minus, Odd::Zero, Odd::None};
}

// Values are ordered as if unsigned, which puts -1 last.
TEST(EnumValues, NegativeValuesComeLastAndEqualOnesAllCome) {
    EXPECT_THAT(Utils::EnumValues<Odd>(),
                testing::ElementsAre(Odd::Zero, Odd::None, Odd::Two, Odd::Minus));
}

TEST(Pair, HasNoOrder) {
    const Pair pair("a", "b");
    // Swapped pairs must be equal and hash alike, so four entries leave three.
    const std::unordered_set<Pair<>> pairs{pair, {"b", "a"}, {"a", "a"}, {"b", "c"}};
    EXPECT_EQ(pairs.size(), 3u);
    EXPECT_NE(pair, Pair("a", "a"));

    EXPECT_TRUE(pair.Contains("b"));
    EXPECT_FALSE(pair.Contains("c"));
    // A value outside the pair gets the first element.
    EXPECT_EQ(pair.GetAnother("a") + pair.GetAnother("b") + pair.GetAnother("c"), "baa");
}

} // namespace
} // namespace Kovalt
