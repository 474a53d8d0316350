/*
 * Fixes the exact output of KRandom and of the pickers built on it, because the same seed has to
 * give the same results everywhere. A generator keeps a seed and a last state: unkeyed draws
 * advance the state, while keyed draws depend on the seed and the key alone. Many tests start from
 * a state whose next Value is known, which makes a pick predictable, and then compare Last or the
 * whole generator to see how many draws were made. Tests that pass no generator assign
 * KRandom::Main first.
 */
#include "base/utilities/k_random.h"
#include "base/utilities/random_extensions.h"
#include "base/utilities/sequence.h"
#include "engine/time/clock.h"
#include "tests/support/fingerprint.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <list>
#include <set>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using Weights = std::vector<float>;

// Generators whose next unkeyed Value is 0, exactly a half, and exactly 1.
constexpr KRandom stuckAtZero(0);
// One draw multiplies the state by 16807 modulo 2147483647. This state leads to 1073741824, half
// the span, and the next one to 2147483646, the highest state, which rounds to 1 as a float.
constexpr KRandom beforeHalf(703838500);
constexpr KRandom beforeOne(739806647);

TEST(CheckSum, RunsOverUtf16Units) {
    using namespace std::string_view_literals;
    // "é" is one unit and the strawberry a surrogate pair. The last text needs the sv suffix, or
    // it would end at its zero character.
    const std::pair<std::string_view, int> cases[] = {
        {"", 12345}, {"a", 30347}, {"abc", 32569}, {"é", 861}, {"🍓x", 21918}, {"a\0b"sv, -20250}};
    for (const auto& [text, sum] : cases)
        EXPECT_EQ(CheckSum(text), sum) << text;
}

TEST(KRandom, OnlyUnkeyedDrawsAdvance) {
    KRandom random(1);
    EXPECT_EQ(random.Next(), 16807);
    // A keyed draw multiplies the check sum of the key by 16807, here 32569 * 16807. The same key
    // gives the same number below, after the state has moved on.
    EXPECT_EQ(random.Next("abc"), 547387183);
    EXPECT_EQ(random.Next(std::string()), 12345 * 16807);
    EXPECT_EQ(random.Next(0), 0);
    // Seed is an unkeyed draw too, so it returns the second state after 1, and NewRandom() below
    // takes the third.
    EXPECT_EQ(random.Seed(), 282475249);
    EXPECT_EQ(random.NewRandom(KRandom::GetCode("abc")), KRandom(547387183));
    EXPECT_EQ(random.NewRandom(), KRandom(1622650073));
    EXPECT_EQ(random, KRandom(1, 1622650073));
    EXPECT_EQ(KRandom(0), KRandom(1, 0));
}

// The expected values come from a separate model in exact arithmetic.
TEST(KRandom, GivesTheSameBitsInEveryBuild) {
    const std::pair<std::int64_t, std::uint64_t> cases[] = {
        {1, 0x5E66745067C951AF},
        {-77, 0x62C920609CECC11C},
        {640'000'000'000'000'123, 0x20C109EF7473DC39},
    };
    for (const auto& [seed, expected] : cases) {
        KRandom random(seed);
        Fingerprint draws;
        for (int index = 0; index < 1000; ++index) {
            // The order of these calls is part of the expected value, since each unkeyed draw
            // changes what the later ones return.
            draws.Add(random.Next());
            draws.Add(random.Value());
            draws.Add(random.Range(7.3f, -.1f));
            draws.Add(random.Range(index, -3));
            draws.Add(random.Range(0, 1'000'000'000));
            draws.Add(random.Next(index * 0x123456789AB));
            draws.Add(random.NewRandom(fmt::format("Node{}", index)).Next());
            draws.Add(random.NewRandom().Next("child"));
        }
        EXPECT_EQ(draws.Value(), expected) << seed;
    }
}

TEST(KRandom, DrawsAtTheEndsOfTheUnitSpan) {
    using Limits = std::numeric_limits<int>;
    EXPECT_EQ(KRandom(beforeOne).Value(), 1);
    // Chance needs a Value strictly below its argument, so even a chance of 1 fails when Value is
    // exactly 1.
    EXPECT_FALSE(KRandom(beforeOne).Chance(1));
    EXPECT_EQ(KRandom(beforeOne).Sign(), 1);
    EXPECT_EQ(KRandom(beforeHalf).Sign(), -1);
    EXPECT_TRUE(KRandom(stuckAtZero).Chance(1e-9f));

    EXPECT_EQ(KRandom(beforeOne).Range(0.f, 10.f), 10);
    // Both int bounds can be drawn, and a Value of 1 must not run past the upper one to 10.
    EXPECT_EQ(KRandom(beforeOne).Range(0, 9), 9);
    // This span holds 2^32 numbers, more than an int can count.
    EXPECT_EQ(KRandom(beforeOne).Range(Limits::min(), Limits::max()), Limits::max());
    EXPECT_EQ(KRandom(stuckAtZero).Range(Limits::min(), Limits::max()), Limits::min());

    KRandom random = beforeHalf;
    EXPECT_EQ(Range(random, FloatRange(1, 2)), 1.5f);
    // The key keeps both sides equal, whichever the compiler evaluates first.
    EXPECT_EQ(Range(random, IntRange(0, 999), "key"), random.Range(0, 999, "key"));
}

TEST(KRandom, MainIsSeededFromTheLocalClock) {
    const auto clock = VirtualClock::Install();
    // Reading the clock must not move it, or the second Now would differ from the one that seeded
    // Main.
    clock->tickPerRead = {};
    clock->utcOffset = TimeSpan::FromSeconds(3600);
    EXPECT_EQ(KRandom::Main(), KRandom(clock->Now().Ticks()));
    EXPECT_EQ(KRandom::StaticMain(), KRandom(12));
}

// The target is Value times the total, and the pick is the first item whose running sum reaches
// it. For {0, 3, 1} at a half the target is 2, which item 2 reaches with 3; for {1, 1, 2} it is
// reached exactly, also by item 2. If rounding leaves a remainder, the last item with a weight is
// taken, not nothing.
TEST(KRandom, WeightedPicksAgreeAndNeverDropTheRemainder) {
    struct Example {
        Weights weights;
        KRandom random;
        int pick;
    };
    // Items are numbered from 1, so that 0 is "nothing".
    const Example examples[] = {
        {{0, 3, 1}, beforeHalf, 2},
        {{1, 1, 2}, beforeHalf, 2},
        {{1, 1, 2}, beforeOne, 3},
        {{0, 0}, beforeOne, 1},
        // In floats, 0.1 + 0.2 - 0.1 - 0.2 is above 0.
        {{.1f, .2f, 0}, beforeOne, 2},
        {{NAN, 0}, beforeHalf, 0},
    };
    for (const auto& [weights, start, pick] : examples) {
        SCOPED_TRACE(testing::PrintToString(weights));
        const IntRange items(1, static_cast<int>(weights.size()));
        const auto weightOf = [&](int item) { return weights[item - 1]; };
        std::vector<KRandom::Event<int>> events;
        for (const int item : items)
            events.push_back({item, weightOf(item)});

        // Each of the three pickers gets its own copy of the start, so all see the same draw.
        std::vector<KRandom> generators(3, start);
        EXPECT_EQ(generators[0].ValueByProbability(events), pick);
        EXPECT_EQ(generators[1].ValueByWeight(items, weightOf), pick);
        EXPECT_EQ(GetRandomWithWeight(items, weightOf, &generators[2]), pick);
        // Exactly one draw was made, even where the weights are all 0 or NaN.
        for (const KRandom& random : generators)
            EXPECT_EQ(random.Last(), KRandom::GetNext(start.Last()));
    }
}

TEST(KRandom, OnlyGetRandomWithWeightRaisesNegativeWeights) {
    KRandom random = beforeHalf;
    // The copy leaves the state for the next line. Here the total is 4 and the target 2, within
    // the first 3. With -4 raised to 0, the total below is 8 and the target 4, which only the 5
    // reaches.
    EXPECT_EQ(KRandom(random).ValueByWeight(Weights{3, -4, 5}, std::identity()), 3);
    EXPECT_EQ(GetRandomWithWeight(Weights{3, -4, 5}, std::identity(), &random), 5);
}

TEST(KRandom, PicksWithoutAChoiceDrawNothing) {
    KRandom random(5);
    Weights none;
    EXPECT_EQ(random.ValueRange(none), 0);
    EXPECT_EQ(random.ValueByWeight(none, std::identity()), 0);
    EXPECT_EQ(random.ValueByProbability<int>({}), 0);
    // A single event is returned without a draw, even with a weight of 0.
    EXPECT_EQ(random.ValueByProbability<int>({{7, 0}}), 7);
    EXPECT_EQ(GetRandom(none, &random), 0);
    EXPECT_EQ(GrabRandom(none, &random), 0);
    EXPECT_THAT(GetRandom(none, 1, &random), ElementsAre());
    EXPECT_THAT(GetRandom(IntRange(1, 3), 0, &random), ElementsAre());
    EXPECT_THAT(GetRandom(IntRange(1, 3), 3, &random), ElementsAre(1, 2, 3));
    EXPECT_THAT(GetRandom(IntRange(1, 3), 4, &random), ElementsAre(1, 2, 3));
    EXPECT_EQ(GenerateKey(random, -1), "");
    // The state is still the initial one, so none of the calls above drew.
    EXPECT_EQ(random, KRandom(5));
}

TEST(KRandom, InvokeCaseRunsThePickedCallbackIfItHasOne) {
    int calls = 0;
    // Both outcomes weigh 1, so a Value of 0 picks the one without a callback and a Value of 1
    // picks the other.
    const KRandom::Case outcome{{{nullptr, 1}, {[&] { ++calls; }, 1}}};
    KRandom(stuckAtZero).InvokeCase(outcome);
    KRandom(beforeOne).InvokeCase({});
    EXPECT_EQ(calls, 0);
    KRandom(beforeOne).InvokeCase(outcome);
    EXPECT_EQ(calls, 1);
}

TEST(GetRandom, DrawsOnceFromTheGivenGeneratorOrFromMain) {
    KRandom::Main() = beforeOne;
    KRandom random = beforeHalf;
    const std::set<int> items{1, 2, 3};

    EXPECT_EQ(GetRandom(items, &random, "key"), random.ValueRange({1, 2, 3}, "key"));
    EXPECT_THAT(GetRandom(items, 1, &random), ElementsAre(2));
    EXPECT_EQ(GetRandom(items), 3);

    random = KRandom(1);
    // A range of one item still costs a draw, as does the call for 1 item below: the state goes
    // from 1 to 16807 to 282475249.
    EXPECT_EQ(GetRandom(IntRange(4), &random), 4);
    EXPECT_THAT(GetRandom(IntRange(4), 1, &random), ElementsAre(4));
    EXPECT_EQ(random.Last(), 282475249);
}

TEST(GetRandom, WalksALazyRangeOnce) {
    int steps = 0;
    // The counter is a parameter, not a capture, because a coroutine copies its parameters into
    // its frame while captures stay in the lambda object.
    const auto walk = [](int* counter) -> Generator<int> {
        for (int item = 1; item <= 3; ++item, ++*counter)
            co_yield item;
    };
    KRandom::Main() = beforeOne;
    EXPECT_EQ(GetRandom(Sequence<int>(walk, &steps)), 3);
    // The counter rises when the walk resumes after an item, so 3 means one walk to the end;
    // counting the items first would make it 6.
    EXPECT_EQ(steps, 3);

    const auto isOdd = [&](int item) { return ++steps, item % 2 == 1; };
    KRandom::Main() = beforeOne;
    EXPECT_EQ(GetRandom(std::views::iota(1, 5) | std::views::filter(isOdd)), 3);
    // The filter tested 1 to 4 once each, on top of the 3 steps from before.
    EXPECT_EQ(steps, 7);
}

// Positions already taken are drawn again, and the items come back in range order. A generator
// stuck at 0 would repeat one position forever, so the pick must also end without fresh values; it
// then yields the first free items.
TEST(GetRandom, SeveralItemsAreDistinctAndInOrder) {
    KRandom random(2024);
    EXPECT_THAT(GetRandom(IntRange(0, 5), 4, &random), ElementsAre(0, 1, 2, 5));
    // Nine draws: five hit a position already taken.
    EXPECT_EQ(random.Last(), 1923985174);

    // The second falls to 0 with its first draw.
    for (KRandom stuck : {stuckAtZero, KRandom(2147483647)})
        EXPECT_THAT(GetRandom(IntRange(0, 5), 3, &stuck), ElementsAre(0, 1, 2));
}

TEST(GrabRandom, RemovesTheFirstItemEqualToThePick) {
    std::list<int> items{1, 2, 3, 1};
    KRandom::Main() = beforeOne;
    // The draw lands on the last 1, but the first 1 is the one removed.
    EXPECT_EQ(GrabRandom(items), 1);
    EXPECT_THAT(items, ElementsAre(2, 3, 1));

    EXPECT_EQ(GrabRandom(items, nullptr, {}, [](int item) { return item == 3; }), 3);
    // No 3 is left, so the result is the default value and the list stays as it is.
    EXPECT_EQ(GrabRandom(items, nullptr, {}, [](int item) { return item == 3; }), 0);
    EXPECT_THAT(items, ElementsAre(2, 1));
}

TEST(GenerateKey, DrawsLettersAndDigits) {
    KRandom random(2024);
    EXPECT_EQ(GenerateKey(random, 24), "aovttknb4Yms39mhzKcr0bfm");
}

} // namespace
} // namespace Kovalt
