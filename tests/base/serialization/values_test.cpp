/*
 * Checks how single values, collections and custom packers are turned into text and back.
 * ExpectStored covers the exact stored form in both directions, ExpectRead and ExpectZero cover
 * faulty input, and Written shows what a series of writes adds to a block. The kinds of value
 * differ in how they take bad text: some quietly become zero and count as read, others fail, and
 * either may leave a report, so each case states its outcome. Packers registered during a test
 * change how later reads and writes treat the same class.
 */
#include "base/serialization/built_in_packers.h"
#include "base/serialization/utility_packers.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "tests/support/serialization_test.h"

#include <map>
#include <ranges>

namespace Kovalt {
namespace {

using Serializator::ToTextData;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::StartsWith;

// Has no member for 0, which bad text still produces, nor for 7, which is stored as a bare number
// all the same.
enum class Corner { Right = 1, Left = 2 };
// Too large for a signed 64-bit integer, which makes it a value that cannot be written.
enum class Huge : std::uint64_t { Largest = UINT64_MAX };

// The order matters: ExpectRead takes everything up to ReadAndReported as a successful read.
enum Outcome { Read, ReadAndReported, Failed, FailedAndReported };

class Values : public SerializationTest {
protected:
    template <class T>
    static void ExpectStored(const T& value, const std::string& text) {
        EXPECT_EQ(ToTextData(value), " \"" + text + '"');
        // Read as an optional, so that a failed read gives nothing instead of a zero that could
        // pass for the stored 0 or false.
        EXPECT_EQ(Reader("{k:\"" + text + "\"}").Read<std::optional<T>>("k"), value) << text;
    }

    // Reads `text` into a variable that holds `before`.
    template <class T>
    void ExpectRead(const std::string& text, T before, const T& after, Outcome outcome) {
        SCOPED_TRACE(NativeName(typeid(T)) + " from " + text);
        EXPECT_EQ(Reader("{k:" + text + "}").Read("k", before), outcome <= ReadAndReported);
        EXPECT_EQ(before, after);
        const bool isReported = outcome == ReadAndReported || outcome == FailedAndReported;
        // The flag serves as the number of reports, 0 or 1, so a doubled report fails too.
        EXPECT_THAT(TakeReports(), SizeIs(isReported));
    }

    // Each text starts from its own copy of `before`, so a zero left by one text cannot hide that
    // the next one changed nothing.
    template <class T>
    void ExpectZero(std::initializer_list<const char*> texts, const T& before, Outcome outcome) {
        for (const char* text : texts)
            ExpectRead(text, before, T(), outcome);
    }

    // What `write` adds to a block, without the line breaks and tabs.
    static std::string Written(const std::function<void(Writer&)>& write) {
        std::string text;
        {
            // The writer works on `text` itself, so it has to be gone before the text is stripped
            // and returned.
            Writer writer(text, 0);
            write(writer);
        }
        std::erase_if(text, [](char character) { return character == '\n' || character == '\t'; });
        return text;
    }
};

TEST_F(Values, EveryKindHasItsStoredForm) {
    ExpectStored(0, "0");
    ExpectStored(-7, "-7");
    ExpectStored(INT64_MIN, "-9223372036854775808");
    // Bytes are stored in hexadecimal.
    ExpectStored(std::uint8_t{10}, "A");
    ExpectStored(1e7f, "1E+07");
    ExpectStored(true, "1");
    ExpectStored(false, "0");
    ExpectStored(std::string(" é "), " é ");
    ExpectStored(Corner{7}, "7");
    ExpectStored(DateTime(DateTime::maxTicks), "3155378975999999999");
    // A tick is 100 nanoseconds, so one second back is minus ten million.
    ExpectStored(TimeSpan::FromSeconds(-1), "-10000000");
    ExpectStored(KRandom(42), "42");
    ExpectStored(KRandom(-42, -7), "-42.-7");
    ExpectStored(int2(-2, -3), "-2x-3");
    ExpectStored(int2::Null, "null");
    ExpectStored(FloatRange(1e-5f, 2.5f), "(1E-05;2.5)");
    ExpectStored(IntRange(-2, 5), "(-2;5)");
}

TEST_F(Values, BadTextAndBlocksReadAsZero) {
    // The second number is one more than an int can hold.
    ExpectZero({"12a", "2147483648", "{1}"}, 5, Read);
    ExpectZero({"x", "{1}"}, std::int64_t{5}, Read);
    // Read as hexadecimal, 100 is 256 and no longer fits a byte.
    ExpectZero({"100", "-1"}, std::uint8_t{5}, ReadAndReported);
    ExpectZero({"{1}"}, std::uint8_t{5}, Read);
    // The largest float is about 3.4e38, so 1e39 is out of range.
    ExpectZero({"abc", "1e39", "{1}"}, 5.f, FailedAndReported);
    ExpectZero({"{1}"}, std::string("old"), Failed);
    ExpectZero({"true", "{1}"}, true, Read);
    // Enum values are read as numbers; the name of a member is bad text.
    ExpectZero({"Right", "{1}"}, Corner::Left, ReadAndReported);
    ExpectZero({"abc", "{1}"}, DateTime(5), Read);
    ExpectZero({"-1"}, DateTime(5), FailedAndReported);
    ExpectZero({"abc", "{1}"}, TimeSpan(5), Read);
    ExpectZero({"x", "1.x", "x.2.3", "{1}"}, std::optional(KRandom(5)), FailedAndReported);
    ExpectZero({"1.x.3"}, std::optional(KRandom(5)), Failed);
    ExpectZero({"12", "3x", "\"(3, 1)\"", "{1}"}, int2::Null, FailedAndReported);
    // A lone 0 is accepted but does not give KRandom(0): the result equals KRandom(1, 0).
    ExpectRead("0", std::optional(KRandom(5)), std::optional(KRandom(1, 0)), Read);

    // Ranges complain to the console and not through the reports, so the outcome is a plain Read
    // and the two complaints are counted in the history.
    Console::SetEcho(false);
    ExpectZero({"abc"}, FloatRange(5), Read);
    ExpectZero({"{1}"}, IntRange(5), Read);
    EXPECT_THAT(Console::History(), SizeIs(2));
}

TEST_F(Values, EmptyEntriesReadAsZeroAndAbsentOnesChangeNothing) {
    ExpectZero({"", "\"\"", "{}"}, 5.f, Read);
    ExpectZero({"", "\"\""}, std::optional<std::string>("old"), Read);

    // Keys are case-sensitive, and the first of two equal keys wins. An index counts entries with
    // and without a key, so 1 is the 7.
    const Reader reader("{a:1,7,a:2}");
    int value = 5;
    EXPECT_FALSE(reader.Read("A", value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(reader.Read<int>("a"), 1);
    EXPECT_EQ(*reader.Read<std::shared_ptr<KRandom>>(1), KRandom(7));
    // An index out of range, on either side, reads as zero and does not throw.
    EXPECT_EQ(reader.Read<int>(-1), 0);
    EXPECT_EQ(reader.Read<int>(reader.Count()), 0);
    EXPECT_EQ(reader.FindEntry(std::nullopt)->value, "7");
    EXPECT_FALSE(reader.FindEntry(""));
    EXPECT_FALSE(reader.Subreader("b"));
}

TEST_F(Values, CollectionsAreReadLazilyAndOutliveTheirReader) {
    // The reader is a temporary that dies with this statement, so the sequence has to keep the
    // entries alive.
    const auto items = Reader("{k:{a:1,oops,:,a:2}}").ReadCollection<float>("k");
    // Taking the first item must not touch "oops", whose report appears only when the walk gets
    // there.
    EXPECT_EQ(*items.begin(), 1);
    EXPECT_THAT(TakeReports(), IsEmpty());
    // Four entries give three items: "oops" is dropped with a report, while the lone colon is an
    // empty entry and reads as 0.
    EXPECT_THAT(items.ToList(), ElementsAre(1, 0, 2));
    EXPECT_THAT(TakeReports(), SizeIs(1));

    const Reader reader("{k:{a:1,3,a:2}}");
    // Unlike a real dictionary, the sequence keeps repeated keys as well as the entry without one.
    EXPECT_THAT(reader.ReadDictionary<int>("k").ToList(),
                ElementsAre(Pair("a", 1), Pair("", 3), Pair("a", 2)));
    EXPECT_THAT(reader.ReadCollection<int>("absent").ToList(), IsEmpty());

    // A whole container cannot be the target of Read; it comes back empty with a report, and
    // ReadCollection or ReadDictionary is the way to get the items.
    EXPECT_THAT(reader.Read<std::vector<int>>("k"), IsEmpty());
    EXPECT_THAT((reader.Read<std::map<std::string, int>>("k")), IsEmpty());
    EXPECT_THAT(TakeReports(), ElementsAre(StartsWith("Don't try to unpack IList"),
                                           StartsWith("Don't try to unpack IDictionary")));
}

TEST_F(Values, NullsTextsAndRangesOfEveryShapeAreWritten) {
    EXPECT_EQ(Written([](Writer& writer) {
                  writer.Write("a", static_cast<const char*>(nullptr));
                  writer.Write("", std::nullopt);
                  writer.Write("", "item");
                  writer.Write("b", std::string_view());
                  // The items of a std::vector<bool> are proxy objects, not bools.
                  writer.Write("c", std::vector<std::vector<bool>>{{true}, {}});
                  // A filter view cannot be walked when const, so the writer must not insist on a
                  // const range.
                  writer.Write("d",
                               IntRange(1, 3) | std::views::filter([](int n) { return n > 2; }));
                  writer.Write("e", Reader("{k:{5}}").ReadCollection<int>("k"));
                  // The keys are not strings, and the block stays empty although the map has an
                  // item.
                  writer.Write("f", std::map<int, int>{{1, 2}});
              }),
              R"({"a":,"":,"item","b":"","c":{{"1"},{}},"d":{"3"},"e":{"5"},"f":{}})");
    // Inside a block an empty value is written as a key with nothing after it; as a whole text it
    // throws.
    EXPECT_THROW(ToTextData(std::optional<int>()), NullReferenceError);
}

TEST_F(Values, APackerWritesNothingForNoText) {
    EXPECT_EQ(Written([](Writer& writer) {
                  writer.AddScreened(nullptr);
                  writer.AddScreenedFew({});
                  writer.Add(nullptr);
                  // The parts share one pair of quotes: the null adds nothing and the quote is
                  // escaped. The three calls before leave no trace, not even a comma.
                  writer.AddScreenedFew({1, nullptr, '"'});
              }),
              R"({"1\""})");
}

TEST_F(Values, WritingGoesOnAfterAFailure) {
    // Fails after its first item, so the block is already open; it must keep the 1 and still be
    // closed.
    const Sequence<int> failing([]() -> Generator<int> {
        co_yield 1;
        throw Error("Spilt");
    });
    EXPECT_EQ(Written([&](Writer& writer) {
                  writer.Write("a", Huge::Largest);
                  writer.Write("b", failing);
                  // The packer is handed a value of the wrong type and must write nothing, not
                  // even the key.
                  IntPacker().Pack("c", ValueRef::To(1.5f), writer);
                  IntPacker().Pack("c", ValueRef::To(TimeSpan()), writer);
                  writer.Write("d", 1);
              }),
              R"({"a":,"b":{"1"},"d":"1"})");
    EXPECT_THAT(TakeReports(), ElementsAre(testing::_, "Spilt", "Cast Issue:\nint\n1.5",
                                           testing::EndsWith("TimeSpan")));
}

struct Jar {
    // Throws on demand, so that a test can make the creation of the object fail.
    Jar() {
        if (Global<Shortage>().isOn)
            throw Error("No jars");
    }

    struct Shortage {
        bool isOn = false;
    };

    int size = 1;
    int jam = 0;
};

struct JarPacker : ExternalValuePacker<Jar> {
    void Serialize(const Jar& value, Writer& writer) const override {
        writer.Write("jam", value.jam);
    }
    void Deserialize(Jar& value, const Reader& reader) const override {
        // Caps the jam at the size, so the result shows whether a setup changed the size before
        // the entries were read.
        value.jam = std::min(reader.Read<int>("jam"), value.size);
    }
};

struct TersePacker : IntPacker {
    bool SkipDefaultValue(const int& value) const override { return value == 0; }
};

TEST_F(Values, PackersCanBeAddedLateAndThoseOfEarlierModulesWin) {
    const auto write = [](Writer& writer) {
        writer.Write("a", Jar());
        writer.Write("b", 0);
    };
    Jar jar;
    jar.jam = 9;
    // A class without a packer writes no entry, but the comma that follows it is still there.
    EXPECT_EQ(Written(write), R"({,"b":"0"})");
    EXPECT_EQ(ToTextData(jar), " ");
    // Without a packer the variable keeps its 9, whereas bad text for a known type resets it to
    // zero.
    EXPECT_FALSE(Reader("{a:{jam:1}}").Read("a", jar));
    EXPECT_EQ(jar.jam, 9);

    DemoModule().AddClass<JarPacker, IValuePacker>("Demo.JarPacker");
    EXPECT_EQ(Written(write), R"({"a":{"jam":"0"},"b":"0"})");
    DemoModule().AddClass<TersePacker, IValuePacker>("Demo.TersePacker");
    // The new packer replaces the built-in one for int, inside the jar as well, so both zeros
    // vanish and the separating comma remains.
    EXPECT_EQ(Written(write), R"({"a":{},})");
}

TEST_F(Values, AFailedPrepareLeavesEarlierResultsAlone) {
    DemoModule().AddClass<JarPacker, IValuePacker>("Demo.JarPacker");
    const Reader reader("{a:{jam:5},b:{jam:2}}");
    // The setup raises the size to 4, so the 5 in the text becomes 4; with the default size it
    // would be 1.
    const auto first = reader.Read<std::shared_ptr<Jar>>("a", [](Jar& jar) { jar.size = 4; });

    Global<Jar::Shortage>().isOn = true;
    // Both pointers share one jar. The failed read must clear `second` itself and not write
    // through to the jar that `first` still uses.
    std::shared_ptr<Jar> second = first;
    EXPECT_FALSE(reader.Read("b", second));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->jam, 4);
    EXPECT_THAT(TakeReports(), ElementsAre("No jars"));
}

} // namespace
} // namespace Kovalt
