/*
 * Checks the helpers that query, filter, cast, change and shuffle collections. Many of them return
 * a Sequence, which does its work while it is walked and begins anew on each walk, so tests change
 * the source between or during walks to see what is followed and what was copied. The later tests
 * cover helpers that change a collection in place, dictionaries that keep their insertion order,
 * and shuffles whose exact order depends on the random generator's state.
 */
#include "base/utilities/collection_casts.h"
#include "base/utilities/collection_changes.h"
#include "base/utilities/collection_filters.h"
#include "base/utilities/collection_loops.h"
#include "base/utilities/collection_queries.h"
#include "base/utilities/dictionary_extensions.h"
#include "base/utilities/sequence_sources.h"
#include "base/utilities/shuffle.h"
#include "engine/core/scope_exit.h"

#include <gmock/gmock.h>

#include <climits>
#include <map>
#include <string>

namespace Kovalt {
namespace {

using Enumerator::For;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Numbers = std::vector<int>;
using Words = std::vector<std::string>;
using Scores = OrderedMap<std::string, int>;

constexpr auto length = [](const std::string& word) { return word.size(); };
// The remainder of a negative odd number is -1, so the test is against 0 and not for 1. As a sort
// key it puts even numbers first, since false is less than true.
constexpr auto isOdd = [](int number) { return number % 2 != 0; };
constexpr auto never = [](const auto&) { return false; };

// A dictionary as "a=1 b=2 ", in its own order.
std::string Listed(const auto& dictionary) {
    testing::Message text;
    for (const auto& [key, value] : dictionary)
        text << key << '=' << value << ' ';
    return text.GetString();
}

// The virtual destructor makes the hierarchy polymorphic, which dynamic casts from Piece require.
struct Piece {
    virtual ~Piece() = default;
};
struct Gem : Piece {};
struct Ruby : Gem {};

// IDefault is a second base unrelated to Piece, so getting from one to the other takes a cast
// across the object.
struct Skin : Piece, IDefault {
    explicit Skin(bool isDefault) : isDefault(isDefault) {}
    bool IsDefault() const override { return isDefault; }
    void SetDefault(bool value) override { isDefault = value; }
    bool isDefault;
};

struct Element : SceneElement {
    bool IsPartOfTemplate() const override { return false; }
    // Ends the element's life while the C++ object still exists, so a handle can be tested against
    // a dead element without a dangling pointer.
    void DestroyNow() override { EndLife(); }
};
struct Lamp : Element {};

TEST(Sequence, WorksOnlyWhileWalkedAndStartsAfreshEachTime) {
    // The trace is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object.
    const auto walk = [](std::string* trace) -> Generator<int> {
        // Lives in the coroutine's frame, so it also runs when a walk is abandoned halfway.
        const ScopeExit release([trace] { *trace += "released "; });
        *trace += "started ";
        co_yield 1;
        co_yield 2;
        throw FormatError();
    };
    std::string trace;
    const Sequence<int> sequence(walk, &trace);
    EXPECT_EQ(trace, "");
    {
        // Each begin() starts a separate run up to its first item, so moving one iterator leaves
        // the other at 1.
        auto first = sequence.begin();
        const auto second = sequence.begin();
        EXPECT_EQ(*++first, 2);
        EXPECT_EQ(*second, 1);
    }
    EXPECT_EQ(trace, "started started released released ");

    trace.clear();
    // The exception reaches the caller, and the frame is still released.
    EXPECT_THROW(sequence.ToList(), FormatError);
    EXPECT_EQ(trace, "started released ");
}

TEST(Sequence, OwnsTemporariesAndOtherSequencesButFollowsNamedLists) {
    Numbers excluded;
    const Sequence<int> sequence = [&] {
        // Both this sequence and the temporary list inside it are gone when the lambda returns, so
        // the result must own them. `excluded` has a name and outlives the lambda, so it is merely
        // referred to.
        const Sequence<int> local = Exclude(Numbers{1, 2, 3, 4}, {4});
        return Exclude(local, excluded);
    }();
    EXPECT_THAT(sequence.ToList(), ElementsAre(1, 2, 3));
    // Seen by the existing sequence on its next walk.
    excluded = {2};
    EXPECT_THAT(sequence.ToList(), ElementsAre(1, 3));
}

TEST(Sequence, ItsSourceMayGrowAndShrinkBetweenSteps) {
    Numbers numbers{1};
    Numbers seen;
    for (const int number : NotNull(numbers)) {
        seen.push_back(number);
        // Growing to 100 items moves the storage, which would leave an ordinary iterator dangling.
        // At the second item the list is cleared, and the walk has to notice that it is over.
        number == 1 ? numbers.resize(100, 2) : numbers.clear();
    }
    EXPECT_THAT(seen, ElementsAre(1, 2));

    Scores scores{{"a", 1}};
    // Entries added during the walk are visited too: a=1 adds aa=2, which adds aaa=3, and 3 adds
    // nothing more.
    for (const auto& [name, score] : NotNull(scores))
        if (score < 3)
            scores[name + "a"] = score + 1;
    EXPECT_EQ(Listed(scores), "a=1 aa=2 aaa=3 ");
}

TEST(Sequence, StartsAFilterAfreshOnEachWalk) {
    Numbers numbers{2, 4, 5};
    // A standard filter view remembers where its first match was. Reusing it would start the
    // second walk at the third place, in a list that by then has two items.
    const Sequence<int> odd = Exclude(numbers | std::views::filter(isOdd), {7});
    EXPECT_THAT(odd.ToList(), ElementsAre(5));
    numbers = {1, 7};
    EXPECT_THAT(odd.ToList(), ElementsAre(1));
    // With two items, the swap is the one order that leaves neither in place, so the result does
    // not depend on the random state.
    EXPECT_THAT(Shuffle(numbers | std::views::filter(isOdd)).ToList(), ElementsAre(7, 1));
}

TEST(Sequence, CountsUpToAndIncludingTheEnd) {
    EXPECT_THAT(For(-2, 2, 1).ToList(), ElementsAre(-2, -1, 0, 1, 2));
    EXPECT_TRUE(IsEmpty(For(5, 3, 1)));
    // No int exceeds INT_MAX, so the end is never passed and the count wraps around to INT_MIN;
    // taking one more item shows this without walking on.
    EXPECT_EQ(Get(For(INT_MAX, INT_MAX, 1), 1), INT_MIN);
    EXPECT_THAT(For(0.f, 1.f, .25f).ToList(), ElementsAre(0, .25f, .5f, .75f, 1));
    // Ten additions of .1f round to slightly more than 1, so the end itself is missed.
    EXPECT_EQ(For(0.f, 1.f, .1f).ToList().size(), 10u);
    // The second value is NaN, for which no comparison with the end holds, so the walk stops.
    EXPECT_THAT(For(0.f, 1.f, NAN).ToList(), ElementsAre(0));
}

TEST(Sequence, ChainsValuesAndCollectionsOfAnyKind) {
    EXPECT_TRUE(IsEmpty(Utils::ForEachValues<int>()));
    const auto words = Utils::ForEachValues<std::string>("a", "b");
    // The sources differ in kind and even in item type, and the same sequence can appear twice
    // since each use is a new walk.
    EXPECT_THAT(Utils::ForEachCollection(words, Words{}, std::array{"c"}, words).ToList(),
                ElementsAre("a", "b", "c", "a", "b"));
}

TEST(CollectionQueries, LookUpByPositionAndValue) {
    const Numbers numbers{5, 6, 7, 6};
    for (const auto [index, item] : {std::pair{-1, 0}, {0, 5}, {3, 6}, {4, 0}, {9, 0}}) {
        EXPECT_EQ(Get(numbers, index), item) << index;
        // The same lookups through a sequence, which has no direct access by index and must be
        // walked.
        EXPECT_EQ(Get(NotNull(numbers), index), item) << index;
    }
    EXPECT_EQ(IndexOf(numbers, 6), 1);
    EXPECT_EQ(IndexOf(numbers, 8), -1);
    EXPECT_EQ(Count(For(1, 5, 1), isOdd), 3);
    // The first item is the starting value: 10 - 3 - 2 is 5, while starting from zero would give
    // -15.
    EXPECT_EQ(Sum(Numbers{10, 3, 2}, std::minus()), 5);
    EXPECT_EQ(Sum(Numbers{}, std::minus()), 0);
}

TEST(CollectionQueries, CountFollowsAListThatItsFilterChanges) {
    Numbers numbers{1};
    const auto grows = [&](int number) {
        numbers.resize(100, 2);
        return number == 2;
    };
    // The first call turns {1} into a 1 and 99 twos. Just the twos are accepted, and later calls
    // resize to the same length.
    EXPECT_EQ(Count(numbers, grows), 99);
}

TEST(CollectionQueries, BestItemsKeepTheOrderOfTheSource) {
    const Words words{"bb", "ccc", "a", "ddd", "e"};
    EXPECT_EQ(GetMax(words, length), "ccc");
    EXPECT_EQ(GetMin(words, length), "a");
    EXPECT_EQ(GetMax(Words{}, length), "");
    EXPECT_THAT(GetAllMax(words, length), ElementsAre("ccc", "ddd"));
    EXPECT_THAT(GetAllMin(NotNull(words), length), ElementsAre("a", "e"));
    // With all numbers negative, a search that began at zero would find nothing.
    EXPECT_THAT(GetAllMax(Numbers{-3, -1, -1}), ElementsAre(-1, -1));
    // Comparisons with NaN are false, so a NaN taken as the first best item could never be beaten.
    EXPECT_THAT(GetAllMax(std::array{NAN, 1.f, NAN}), ElementsAre(1));

    const std::map<int, int> map{{1, 5}, {2, 9}};
    // The items of a map have a const key and cannot be assigned, so the best one so far cannot
    // simply be overwritten.
    EXPECT_EQ(GetMax(map, [](const auto& pair) { return pair.second; }).first, 2);
}

TEST(CollectionQueries, DestroyedElementsCountAsNull) {
    Lamp destroyed;
    Element element;
    Lamp lamp;
    const std::vector<Handle<Element>> handles{destroyed, element, lamp};
    // The handle was stored while the element lived and counts as null from here on.
    destroyed.DestroyNow();

    EXPECT_THAT(NotNull(handles).ToList(), ElementsAre(&element, &lamp));
    EXPECT_THAT(CastIfPossible<Lamp>(handles).ToList(), ElementsAre(&lamp));
    EXPECT_TRUE(HasElements(handles));
    EXPECT_FALSE(HasElements(std::array{handles.front()}));

    const auto always = [](const auto&) { return true; };
    const auto isLamp = [&](const Handle<Element>& item) { return item == &lamp; };
    // The first filter accepts the destroyed element, but null is no find, so the second filter
    // decides. Dropping nulls beforehand would have given &element instead.
    EXPECT_EQ(FirstOrDefaultFiltered(handles, always, isLamp), &lamp);
}

TEST(CollectionQueries, TheFirstFilterThatAcceptsAnItemDecides) {
    const auto isZero = [](int item) { return item == 0; };
    EXPECT_EQ(FirstOrDefaultFiltered(For(2, 5, 1)), 2);
    EXPECT_EQ(FirstOrDefaultFiltered(For(2, 5, 1), isOdd), 3);
    EXPECT_EQ(FirstOrDefaultFiltered(For(2, 5, 1), never, never), 0);
    EXPECT_EQ(FirstOrDefaultFiltered(For(0, 5, 1), never, isOdd, isZero), 1);
    // The 0 that isZero accepts settles it, although 0 is also the result for no match; falling
    // through to isOdd would give -1.
    EXPECT_EQ(FirstOrDefaultFiltered(For(-1, 5, 1), isZero, isOdd), 0);
}

TEST(CollectionQueries, TheDefaultItemYieldsOnlyToAnAcceptedOne) {
    Gem gem;
    Skin plain(false);
    Skin marked(true);
    Skin markedLater(true);
    const std::vector<Piece*> unmarked{&gem, &plain};
    const std::vector<Piece*> pieces{nullptr, &plain, &marked, &markedLater, &gem};

    // The first marked item wins over the earlier plain one, and the null is passed over.
    EXPECT_EQ(IDefaultOrFirst(pieces), &marked);
    EXPECT_EQ(IDefaultOrFirst(unmarked), &gem);
    // An item that the filter accepts comes before a marked one; when nothing is accepted, the
    // marked one is the fallback, and without one the result is null.
    EXPECT_EQ(IDefaultOrFirst(pieces, [&](Piece* piece) { return piece == &gem; }), &gem);
    EXPECT_EQ(IDefaultOrFirst(pieces, never), &marked);
    EXPECT_EQ(IDefaultOrFirst(unmarked, never), nullptr);
}

TEST(CollectionCasts, PointersMatchDerivedClassesAndKeepTheirKind) {
    const auto skin = std::make_shared<Skin>(false);
    const auto ruby = std::make_shared<Ruby>();
    const auto gem = std::make_shared<Gem>();
    const std::vector<std::shared_ptr<Piece>> shared{nullptr, skin, ruby, gem};
    const std::vector<const Piece*> raw{nullptr, skin.get(), gem.get()};

    // The results are still shared pointers, so they share ownership with the source.
    const std::vector<std::shared_ptr<Gem>> gems = CastIfPossible<Gem>(shared).ToList();
    EXPECT_THAT(gems, ElementsAre(ruby, gem));
    EXPECT_EQ(CastOne<IDefault>(shared), skin);
    EXPECT_EQ(GetElementOfType<Gem>(raw), gem.get());
    EXPECT_EQ(CastOne<Ruby>(raw), nullptr);
    EXPECT_TRUE(ContainsType<Ruby>(shared));
    EXPECT_FALSE(ContainsType<Ruby>(raw));

    // The calls below name the class at run time, so it has to be registered, and Ruby must list
    // Gem as its base to be found as one.
    CodeModule& module = ClassRegistry::Instance().Module({.name = "Test"});
    module.AddClass<Skin>("Skin");
    module.AddClass<Gem>("Gem");
    module.AddClass<Ruby, Gem>("Ruby");
    EXPECT_EQ(GetElementOfType(shared, TypeOf<Gem>()), ruby);
    EXPECT_FALSE(ContainsType(raw, TypeOf<Ruby>()));
    EXPECT_TRUE(ContainsType(std::vector<std::any>{1, Ruby()}, TypeOf<Ruby>()));
}

TEST(CollectionCasts, BoxedValuesMatchExactlyAndNullPointersNever) {
    Gem gem;
    const std::vector<std::any> mixed{{}, 1.f, 2, static_cast<Gem*>(nullptr), &gem, 3};
    // The float 1 is not converted, and the pointers and the empty box are skipped; below, asking
    // for long does not find the ints either.
    EXPECT_THAT(CastIfPossible<int>(mixed).ToList(), ElementsAre(2, 3));
    EXPECT_EQ(CastOne<Gem*>(mixed), &gem);
    EXPECT_EQ(CastOne<long>(mixed), 0);
}

TEST(CollectionCasts, CollectFlattensDepthFirstUnlessTheRangeItselfIsWanted) {
    using Mixed = std::vector<std::any>;
    const Mixed mixed{1, Mixed{Numbers{2, 3}, "other", For(4, 5, 1)}, 6};
    // Nested ranges are opened where they stand, even a lazy one, which keeps the numbers in
    // order; the text matches nothing and is left out.
    EXPECT_THAT(Collect<int>(mixed).ToList(), ElementsAre(1, 2, 3, 4, 5, 6));
    // Here the list is the wanted type, so it is taken whole and not opened.
    EXPECT_THAT(Collect<Numbers>(mixed).ToList(), ElementsAre(Numbers{2, 3}));

    Gem gem;
    Ruby ruby;
    const std::vector<std::vector<Piece*>> rows{{&gem, &ruby}, {}, {nullptr, &ruby}};
    // Appears twice since repeated items are kept; the gem and the null are not rubies.
    EXPECT_THAT(Collect<Ruby>(rows).ToList(), ElementsAre(&ruby, &ruby));
}

TEST(CollectionFilters, EveryWalkDoesItsOwnWorkItemByItem) {
    const auto distinct = DistinctBy(Words{"a", "bb", "c", "dd"}, length);
    EXPECT_THAT(distinct.ToList(), ElementsAre("a", "bb"));
    // The lengths already seen belong to one walk; if they were kept in the sequence, this second
    // list would be empty.
    EXPECT_THAT(distinct.ToList(), ElementsAre("a", "bb"));

    std::string trace;
    // The compound assignments run from the right, so the item gets its mark before it is traced.
    // Each item is prepared just before the loop body sees it, not all of them up front.
    for (const auto& word : Initialize(distinct, [&](std::string& item) { trace += item += '!'; }))
        trace += "(" + word + ")";
    EXPECT_EQ(trace, "a!(a!)bb!(bb!)");
}

TEST(CollectionLoops, VisitInTheirOrder) {
    Words words{"a", "b", "c"};
    std::string trace;
    // Each pair comes once, the earlier item first, and no item is paired with itself: three items
    // give three pairs.
    ForEachPair(NotNull(words), [&](const auto& a, const auto& b) { trace += a + b + ' '; });
    EXPECT_EQ(trace, "ab ac bc ");

    trace.clear();
    // The first action finishes for the whole list before the second begins, so all the old words
    // precede all the changed ones.
    ForEachConsistently(
        words, [&](std::string& word) { trace += std::exchange(word, word + '!'); },
        [&](const std::string& word) { trace += word; });
    EXPECT_EQ(trace, "abca!b!c!");
}

TEST(CollectionLoops, AnItemMayRemoveItselfDuringForEach) {
    std::vector items{std::make_shared<int>(1), std::make_shared<int>(2), std::make_shared<int>(3)};
    Numbers seen;
    ForEach(items, [&](const auto& item) {
        // The loop must run over a copy: `item` is a reference and is read again below, after the
        // list has dropped its own pointer.
        std::erase(items, item);
        seen.push_back(*item);
    });
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
}

TEST(CollectionChanges, TouchOnlyTheFirstEqualItem) {
    Numbers numbers{1, 2, 1, 3, 2, 1};
    // Each number listed removes one match, so two of the three ones go and the 9 does nothing. Of
    // the remaining twos, only the first becomes 7.
    RemoveRange(numbers, {1, 9, 1});
    Replace(numbers, 2, 7);
    Replace(numbers, 9, 8);
    EXPECT_THAT(numbers, ElementsAre(7, 3, 2, 1));
}

TEST(CollectionChanges, MayBeFedFromTheCollectionThatTheyChange) {
    Numbers numbers{1, 2, 3};
    // The filter reads the very list that is being refilled, so its results have to be gathered
    // before the list is cleared.
    Reuse(numbers, Exclude(numbers, {2}));
    EXPECT_THAT(numbers, ElementsAre(1, 3));
    RemoveRange(numbers, numbers);
    EXPECT_TRUE(numbers.empty());

    Scores scores{{"a", 1}, {"b", 2}};
    Reuse(scores, Exclude(scores, {{"a", 1}}));
    EXPECT_EQ(Listed(scores), "b=2 ");
}

TEST(CollectionChanges, SwapNamesTheIndexAtFault) {
    Numbers numbers{1, 2, 3};
    Swap(numbers, 0, 2);
    EXPECT_THAT(numbers, ElementsAre(3, 2, 1));
    // Equal indexes are no shortcut past the range check, and the first index is checked first.
    EXPECT_THAT([&] { Swap(numbers, 3, 3); }, ThrowsMessage<OutOfRangeError>(StrEq("index1")));
    EXPECT_THAT([&] { Swap(numbers, 0, -1); }, ThrowsMessage<OutOfRangeError>(StrEq("index2")));
}

TEST(CollectionChanges, SortsAreStableInBothDirections) {
    // Long enough that an unstable sort would show.
    const Numbers odd = For(1, 99, 2).ToList();
    const Numbers even = For(0, 98, 2).ToList();
    Numbers numbers = For(0, 99, 1).ToList();

    Sort(numbers, isOdd);
    EXPECT_EQ(numbers, Utils::ForEachCollection(even, odd).ToList());
    // Equal items keep their rising order here too, so reversing an ascending sort would not do.
    SortDescending(numbers, isOdd);
    EXPECT_EQ(numbers, Utils::ForEachCollection(odd, even).ToList());
}

TEST(CollectionChanges, GrabRemovesTheVeryItemItTook) {
    Numbers numbers{2, 1, 4, 3, 6, 3, 8, 2};
    // The list also starts with a 2. Removing by value would take that one, so the item has to be
    // removed by position; the same goes for the 3 below.
    EXPECT_EQ(GrabLast(numbers), 2);
    EXPECT_EQ(GrabLast(numbers, isOdd), 3);
    EXPECT_THAT(numbers, ElementsAre(2, 1, 4, 3, 6, 8));

    EXPECT_EQ(Grab(numbers, isOdd), 1);
    EXPECT_EQ(Grab(numbers), 2);
    // With no match the result is the default 0 and the list keeps its items.
    EXPECT_EQ(Grab(numbers, never), 0);
    EXPECT_EQ(GrabLast(numbers, never), 0);
    EXPECT_THAT(numbers, ElementsAre(4, 3, 6, 8));
}

TEST(Dictionaries, ARepeatedKeyKeepsItsFirstPlaceAndTakesItsLastValue) {
    const Words words{"zz", "a", "bb"};
    // "zz" and "bb" both have length 2: the key keeps the place of the first and takes the value
    // of the second.
    EXPECT_EQ(Listed(ToDictionaryKey(words, length)), "2=bb 1=a ");

    Scores scores = ToDictionaryValue(words, [](const auto& word) { return int(word.size()); });
    AddPairs(scores, std::map<std::string, int>{{"a", 7}, {"c", 7}});
    Set(scores, "zz", 0);
    // Returns what is left and does not change the source, as the next check shows.
    EXPECT_EQ(Listed(RemoveAll(scores, [](const auto& pair) { return pair.second == 7; })),
              "zz=0 bb=2 ");
    EXPECT_EQ(Listed(scores), "zz=0 a=7 bb=2 c=7 ");
    // Both "a" and "c" hold 7; the earlier one is found.
    EXPECT_EQ(GetKey(scores, 7), "a");
    EXPECT_EQ(GetKey(scores, 0), "zz");
}

TEST(Dictionaries, OnlyGetAndAddAddsAnAbsentKey) {
    OrderedMap<int, std::shared_ptr<Gem>> gems{{1, nullptr}};
    EXPECT_EQ(Get(gems, 2), nullptr);
    // Key 1 does hold null, but a search for null gives the default key.
    EXPECT_EQ(GetKey(gems, nullptr), 0);
    // The key exists, so its null is returned as it is; a new object is made just for an absent
    // key.
    EXPECT_EQ(GetAndAdd(gems, 1), nullptr);
    EXPECT_EQ(gems.size(), 1u);

    const auto added = GetAndAdd(gems, 2);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(Get(gems, 2), added);
    EXPECT_EQ(GetAndAdd(gems, 2), added);
}

TEST(Shuffle, LeavesNoItemInPlaceAndTakesOneDrawFewerThanItems) {
    KRandom random(5);
    // A copy in the same state, moved along by hand to count the draws that the shuffle makes.
    KRandom twin = random;
    for (int count = 0; count < 20; ++count) {
        const Numbers items = For(0, count - 1, 1).ToList();
        const Numbers shuffled = Shuffle(items, &random).ToList();
        EXPECT_TRUE(std::ranges::is_permutation(shuffled, items));
        // Each item equals its original place, so a match means that it has not moved. That is
        // allowed just for a single item, which has nowhere to go.
        for (int place = 0; place < count; ++place)
            EXPECT_EQ(shuffled[place] == place, count == 1);
        for (int draw = 1; draw < count; ++draw)
            twin.Next();
        EXPECT_EQ(random, twin) << count;
    }
}

TEST(Shuffle, GivesTheSameOrdersInEveryBuild) {
    KRandom::Main() = KRandom(12345);
    const auto keyed = Shuffle(For(0, 7, 1), nullptr, "attempt");
    const auto unkeyed = Shuffle(For(0, 7, 1));
    EXPECT_THAT(keyed.ToList(), ElementsAre(1, 4, 6, 2, 3, 0, 7, 5));
    // The keyed shuffle has been walked by now and took nothing from the main generator.
    EXPECT_EQ(KRandom::Main(), KRandom(12345));

    EXPECT_THAT(unkeyed.ToList(), ElementsAre(1, 2, 3, 6, 7, 4, 5, 0));
    // Without a key each walk draws from the main generator again and gives a new order, while the
    // keyed one repeats its own even after the generator has moved on.
    EXPECT_THAT(unkeyed.ToList(), ElementsAre(7, 2, 6, 0, 1, 3, 5, 4));
    EXPECT_THAT(keyed.ToList(), ElementsAre(1, 4, 6, 2, 3, 0, 7, 5));
    EXPECT_EQ(Listed(Shuffle(Scores{{"a", 1}, {"b", 2}})), "b=2 a=1 ");
}

TEST(Shuffle, RaisesWhenTheListShrinksUnderIt) {
    Numbers numbers{1, 2, 3};
    // The iterator outlives the temporary sequence and still refers to the named list, so the next
    // step must check the length before it reads an item.
    auto walk = Shuffle(numbers).begin();
    numbers.clear();
    EXPECT_THROW(++walk, OutOfRangeError);
}

} // namespace
} // namespace Kovalt
