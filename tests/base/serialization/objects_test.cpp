/*
 * Checks how class instances are written as text and created again from it, down to the last tab
 * of the layout. The fixture registers three classes with the demo module, and a "type" entry is
 * resolved through such registrations, so a test that needs another class adds it itself. Many
 * failed reads give null, false or a shorter list and leave a report, which the tests collect with
 * TakeReports; some failures throw instead. Objects are compared through their rewritten text,
 * since the test classes declare no equality.
 */
#include "base/serialization/serializable_container.h"
#include "engine/core/ordered_map.h"
#include "engine/core/scope_exit.h"
#include "tests/support/serialization_test.h"

#include <clocale>
#include <cstdlib>
#include <locale>

namespace Kovalt {
namespace {

using namespace Serializator;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

struct Fruit : virtual ISerializable {
    void Serialize(Writer& writer) const override { writer.Write("weight", weight); }
    void Deserialize(const Reader& reader) override { reader.Read("weight", weight); }

    float weight = 1;
    // Neither method mentions this field, so its value never comes from the text: a clone shows 0
    // here, and a setup callback can leave its mark.
    int bruises = 0;
};

struct Berry : Fruit, ISerializableID {
    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    void Serialize(Writer& writer) const override {
        // The base goes first, which puts weight before ID in the exact text expected below.
        Fruit::Serialize(writer);
        writer.Write("ID", id);
    }
    void Deserialize(const Reader& reader) override {
        Fruit::Deserialize(reader);
        reader.Read("ID", id);
    }

    std::string id;
};

// Differs from Berry in its dynamic type alone, and that is what cloning and writing have to
// notice.
struct WildBerry : Berry {};

// Combines the shapes that a record can hold: a plain value, an object in place, a list of
// pointers that may be null, a dictionary, and a pointer to its own class for nesting.
struct Basket : ISerializable {
    void Serialize(Writer& writer) const override {
        writer.Write("count", count);
        writer.Write("sample", sample);
        writer.Write("fruits", fruits);
        writer.Write("notes", notes);
        // Deserialize ignores this entry; it pins down the layout of an empty list.
        writer.Write("empty", std::vector<int>());
        writer.Write("inner", inner);
    }
    void Deserialize(const Reader& reader) override {
        reader.Read("count", count);
        reader.Read("sample", sample);
        // Assigning replaces the old list even when the entry is absent, whereas the notes below
        // are merged into those already there.
        fruits = reader.ReadCollection<std::shared_ptr<Fruit>>("fruits").ToList();
        for (const auto& [key, note] : reader.ReadDictionary<std::string>("notes"))
            notes[key] = note;
        reader.Read("inner", inner);
    }

    int count = 0;
    Fruit sample;
    std::vector<std::shared_ptr<Fruit>> fruits;
    OrderedMap<std::string, std::string> notes;
    std::shared_ptr<Basket> inner;
};

// Reads itself again, in place, for as long as the text goes on.
struct Echo : Fruit {
    // Creates no object per level and has no end condition of its own, so the recursion stops
    // where the reader returns without calling back.
    void Deserialize(const Reader& reader) override { reader.Deserialize("inner", *this); }
};

// Has no ISerializable base, so a text that names it must be refused before this constructor runs.
struct Tripwire {
    Tripwire() { ADD_FAILURE() << "Data created a class that is not serializable"; }
};

class Objects : public SerializationTest {
protected:
    // SerializeShort lets a text say Fruit for Demo.Fruit, and SerializeAs adds B for the berry,
    // but both are still written under their full names.
    Objects() {
        CodeModule& module = DemoModule();
        module.AddClass<Fruit, ISerializable>("Demo.Fruit").Mark(SerializeShort());
        module.AddClass<Berry, Fruit, ISerializableID>("Demo.Fruit+Berry").Mark(SerializeAs("B"));
        module.AddClass<Basket, ISerializable>("Demo.Basket");
    }

    static std::shared_ptr<Fruit> NewBerry(std::string id, float weight) {
        const auto berry = std::make_shared<Berry>();
        berry->id = std::move(id);
        berry->weight = weight;
        return berry;
    }

    static void ExpectExactRoundTrip() {
        Basket basket;
        // Large enough for digit grouping, while the weight below needs a decimal point: German
        // rules would turn 1234567 into 1.234.567 and 1234.5 into 1.234,5.
        basket.count = 1234567;
        basket.sample.weight = 1234.5f;
        // The null item is written as a lone colon, which keeps its place in the list.
        basket.fruits = {NewBerry("say \"hi\" \\o/", .25f), nullptr};
        // Braces, commas, line breaks and tabs stay as they are inside the quotes; just quotes and
        // backslashes get a backslash in front.
        basket.notes = {{"z\":", " {a:b},\n\té \\"}, {"a", ""}};
        const std::string text = " {\n"
                                 "\t\"type\":\"Demo.Basket\",\n"
                                 "\t\"count\":\"1234567\",\n"
                                 "\t\"sample\":{\n"
                                 "\t\t\"type\":\"Demo.Fruit\",\n"
                                 "\t\t\"weight\":\"1234.5\"\n"
                                 "\t},\n"
                                 "\t\"fruits\":{\n"
                                 "\t\t{\n"
                                 "\t\t\t\"type\":\"Demo.Fruit+Berry\",\n"
                                 "\t\t\t\"weight\":\"0.25\",\n"
                                 "\t\t\t\"ID\":\"say \\\"hi\\\" \\\\o/\"\n"
                                 "\t\t},\n"
                                 "\t\t:\n"
                                 "\t},\n"
                                 "\t\"notes\":{\n"
                                 "\t\t\"z\\\":\":\" {a:b},\n\té \\\\\",\n"
                                 "\t\t\"a\":\"\"\n"
                                 "\t},\n"
                                 "\t\"empty\":{\n"
                                 "\t\t\n"
                                 "\t},\n"
                                 "\t\"inner\":\n"
                                 "}";
        EXPECT_EQ(ToTextData(basket), text);
        EXPECT_EQ(ToTextData(basket, true), text);
        EXPECT_EQ(ToRaw(FromTextData<Basket>(text).get()), text);
    }
};

TEST_F(Objects, ARecordIsWrittenInTheExactLayoutAndReadsBackEqual) {
    ExpectExactRoundTrip();
}

TEST_F(Objects, ALocaleWithADecimalCommaChangesNothing) {
    // The C library searches this folder when a named locale is created, so the variable must be
    // set before the std::locale below.
    setenv("LOCPATH", JAMJAR_TEST_LOCALES, 1);
    // Made before the switch, so that later tests get the classic locale back even when
    // std::locale throws or an ASSERT returns early.
    const ScopeExit restore([] {
        std::locale::global(std::locale::classic());
        unsetenv("LOCPATH");
    });
    // A locale with a name becomes the C library's too.
    std::locale::global(std::locale("de_DE.UTF-8"));
    // Without these checks the round trip could pass with a decimal point still in force. The C
    // library and the C++ streams take the character from different places, hence one check each.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');

    ExpectExactRoundTrip();
}

TEST_F(Objects, ACloneIsADeepCopyOfTheDerivedClass) {
    const std::shared_ptr<Fruit> fruit = NewBerry("ripe", 2);
    fruit->bruises = 3;
    // Both the pointer and the reference have the static type Fruit, so the copy's class must come
    // from the object itself.
    for (const std::shared_ptr<Fruit>& copy : {Clone(fruit), Clone(*fruit)}) {
        ASSERT_EQ(&TypeOf(*copy), &TypeOf<Berry>());
        EXPECT_NE(copy, fruit);
        EXPECT_EQ(ToTextData(copy), ToTextData(fruit));
        // The original has 3, but the copy is built from the written entries, and bruises is not
        // one of them.
        EXPECT_EQ(copy->bruises, 0);
    }
    EXPECT_EQ(Clone(std::shared_ptr<const Fruit>()), nullptr);
}

TEST_F(Objects, AnUnregisteredSubclassIsNeverTakenForItsBase) {
    Basket basket;
    basket.fruits = {std::make_shared<WildBerry>(), NewBerry("tame", 1)};
    EXPECT_THROW(Clone(basket.fruits[0]), InvalidOperationError);
    // One unregistered item fails the whole basket, although the other berry could be written.
    EXPECT_THROW(Serializator::ToTextData(basket), UnregisteredClassError);

    // Registered without naming a base, unlike in the test of late classes below, and a name alone
    // does not make it cloneable.
    DemoModule().AddClass<WildBerry>("Demo.WildBerry");
    EXPECT_THROW(Clone(basket.fruits[0]), InvalidOperationError);
}

TEST_F(Objects, EachBadListItemIsSkippedWithOneReport) {
    // The short name makes both Demo.Tripwire and Tripwire point at the class; both must still
    // count as unknown.
    DemoModule().AddClass<Tripwire>("Demo.Tripwire").Mark(SerializeShort());
    // Ten items, two of which become fruits; "type" need not come first. Seven of the other eight
    // leave a report, in the order of the text. Demo.Basket is a known class but no Fruit, and is
    // skipped without one.
    const auto basket = FromTextData<Basket>(R"({type:Demo.Basket, fruits:{
        {type:Gone}, {weight:2, type:Fruit}, {type:Gone}, {type:Demo.Tripwire}, {type:Tripwire},
        {type:Kovalt.Serialization.ISerializableID}, {weight:9}, plain, {type:Demo.Basket},
        {type:B, weight:3}}})");

    ASSERT_THAT(basket->fruits, SizeIs(2));
    EXPECT_EQ(basket->fruits[0]->weight, 2);
    EXPECT_EQ(basket->fruits[1]->weight, 3);
    const std::string unknown = "Uknown type for deserialization: ";
    const std::string untyped = "'type' parameter is empty or doesn't exist";
    EXPECT_THAT(TakeReports(),
                ElementsAre(unknown + "Gone", unknown + "Gone", unknown + "Demo.Tripwire",
                            unknown + "Tripwire", HasSubstr("abstract"), untyped, untyped));
}

TEST_F(Objects, ClassesRegisteredLateResolveAndAliasesAreNotInherited) {
    // This failed lookup must not be remembered, since the same name has to resolve once Echo is
    // registered.
    EXPECT_EQ(FromTextData("{type:Echo}"), nullptr);
    EXPECT_THAT(TakeReports(), SizeIs(1));

    DemoModule().AddClass<Echo, Fruit>("Demo.Echo").Mark(SerializeShort());
    // WildBerry now names Berry as its base, yet B must go on meaning Berry itself.
    DemoModule().AddClass<WildBerry, Berry>("Demo.WildBerry");
    EXPECT_NE(FromTextData<Echo>("{type:Echo}"), nullptr);
    EXPECT_EQ(&TypeOf(*FromTextData("{type:B}")), &TypeOf<Berry>());
    EXPECT_THROW(SerializeAs(""), NullReferenceError);
}

TEST_F(Objects, GenericClassesAreNamedWithTheirArguments) {
    using Bowl = SerializableContainer<Fruit>;
    // Each level of nesting is a class of its own and is registered separately.
    Bowl::Register(DemoModule());
    SerializableContainer<Bowl>::Register(DemoModule());
    SerializableContainer<Bowl> shelf;
    shelf.items = {std::make_shared<Bowl>()};
    shelf.items[0]->items = {NewBerry("a", 1), NewBerry("b", 2)};

    const std::string text = ToTextData(shelf);
    EXPECT_EQ(Reader(text).Read<std::string>("type"),
              "Kovalt.Serialization.SerializableContainer<"
              "Kovalt.Serialization.SerializableContainer<Demo.Fruit>>");
    // No class is given here, so the nested generic name in the text alone decides what is
    // created.
    EXPECT_EQ(ToTextData(FromTextData(text)), text);
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template arguments.
    EXPECT_EQ((TypeNamePacker::GenericName<Fruit, Basket>("Two")), "Two<Demo.Fruit,Demo.Basket>");
    EXPECT_EQ(TypeNamePacker::UnpackType("Demo.Fruit<>"), &TypeOf<Fruit>());
}

TEST_F(Objects, TheSetupRunsBeforeTheEntriesAreRead) {
    const Reader reader("{a:{type:B, weight:5}, b:{type:Fruit, weight:7}}");
    // The callback gets a fresh object, its weight still the default 1, and may use the same
    // reader while "a" is being read. The entry then overwrites the weight with 5, while bruises
    // keeps the 7 taken from "b".
    const auto fruit = reader.Read<std::shared_ptr<Fruit>>("a", [&](Fruit& prepared) {
        EXPECT_EQ(prepared.weight, 1);
        prepared.bruises = static_cast<int>(reader.Read<Fruit>("b").weight);
    });
    EXPECT_EQ(fruit->weight, 5);
    EXPECT_EQ(fruit->bruises, 7);

    // An exception from the setup ends as a report and a null result, not as a throw.
    EXPECT_FALSE(reader.Read<std::shared_ptr<Fruit>>("a", [](Fruit&) { throw Error("Rotten"); }));
    // The class is checked before the setup runs: a Fruit is no Berry, so the callback is never
    // reached.
    EXPECT_FALSE(reader.Read<std::shared_ptr<Berry>>("b", [](Berry&) { ADD_FAILURE(); }));
    EXPECT_THAT(TakeReports(), ElementsAre("Rotten", HasSubstr("Berry")));
}

TEST_F(Objects, AnEmptySetupIsNoSetup) {
    // Calling an empty std::function throws std::bad_function_call, so the reader has to test for
    // it first.
    const std::function<void(Fruit&)> none;
    EXPECT_EQ(Reader("{a:{type:Fruit, weight:5}}").Read<Fruit>("a", none).weight, 5);
    EXPECT_NE(FromTextData<Fruit>("{type:Fruit}", none), nullptr);
}

TEST_F(Objects, WholeTextsFillAnObjectOrCreateTheOneTheyName) {
    Fruit fruit;
    // The object exists already, so its type entry is not needed and the unknown name does no
    // harm.
    FromTextData(fruit, "{type:Gone, weight:4}");
    EXPECT_EQ(fruit.weight, 4);
    // No key means the first entry without one, so a:1 is passed over.
    EXPECT_TRUE(Reader("{a:1, {weight:6}}").Deserialize(std::nullopt, fruit));
    EXPECT_FALSE(Reader("{a:{weight:8}}").Deserialize("b", fruit));
    EXPECT_EQ(fruit.weight, 6);

    Basket basket;
    basket.fruits.resize(1);
    FromTextData(basket, "");
    EXPECT_THAT(basket.fruits, SizeIs(1));
    // A blank text has no entries but still runs Deserialize, which replaces the one-item list
    // with an empty one.
    FromTextData(basket, " ");
    EXPECT_THAT(basket.fruits, SizeIs(0));

    const auto bruise = [](Fruit& prepared) { prepared.bruises = 1; };
    EXPECT_EQ(FromTextData<Fruit>("{type:B}", bruise)->bruises, 1);
    EXPECT_EQ(FromTextData<Fruit>("", bruise), nullptr);
    // A named class of the wrong kind throws here, while as a list item it is just skipped.
    EXPECT_THROW(FromTextData<Fruit>("{type:Demo.Basket}", bruise), InvalidCastError);
    EXPECT_EQ(ToRaw(nullptr), "");
}

TEST_F(Objects, HostileNestingIsAnOrdinaryFailure) {
    constexpr int depth = 100'000;
    std::string text;
    std::string name;
    for (int level = 0; level < depth; ++level) {
        text += "{type:Demo.Basket,inner:";
        name += "List<";
    }
    const Reader reader(text + std::string(depth, '}'));

    Basket basket;
    basket.Deserialize(reader);
    int levels = 0;
    // Nesting is cut at the reader's limit, which also bounds the recursive destruction of the
    // inner baskets.
    for (const Basket* outer = &basket; outer->inner; outer = outer->inner.get())
        ++levels;
    EXPECT_EQ(levels, Reader::maxDepth);
    Echo().Deserialize(reader);
    EXPECT_EQ(FromTextData("{type:" + name + std::string(depth, '>') + "}"), nullptr);
    // Three reads went too deep and left three reports between them, not one for each level.
    EXPECT_THAT(TakeReports(), SizeIs(3));
}

} // namespace
} // namespace Kovalt
