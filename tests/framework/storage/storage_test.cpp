/*
 * Feeds short texts to the storage classes through AddData, as if they were files of the package,
 * and compares what comes back, mostly by item ID. The storage fixture registers its item classes
 * by name before a test loads anything, because the texts pick a class by its type name. Game
 * parameters and project settings get the same treatment, from such texts and from the shipped
 * package. The last fixture needs no files: it sends engine values such as vectors and colours
 * through the serializer and back.
 */
#include "base/serialization/serializator.h"
#include "base/utilities/routine_extensions.h"
#include "framework/framework_module.h"
#include "framework/storage/engine_packers.h"
#include "framework/storage/game_parameters.h"
#include "framework/storage/project_settings.h"
#include "framework/storage/storage.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct Fruit : ISerializableID, IStorageElementExtraData {
    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }
    void Serialize(Writer& writer) const override { writer.Write("ID", id); }
    void Deserialize(const Reader& reader) override {
        reader.Read("ID", id);
        reader.Read("flags", storageElementFlags);
    }

    std::string id;
};

struct Berry : Fruit {
    // A storage of Berry sorts by this. Fruit has no such operator, so its storages keep the order
    // of the text.
    bool operator<(const Berry& other) const { return id < other.id; }
};

// Asks for its own storage while that is being read.
struct Vine : Fruit {
    static Storage<Fruit>& All() { return Storage<Fruit>::Packaged("Fruit", false); }
    // Ignores the reader: the ID becomes the number of items the storage shows at that moment,
    // which is "0" while the storage is still reading this very item.
    void Deserialize(const Reader&) override { id = std::to_string(All().Items().size()); }
};

// The lone colon is an entry without an item. By the tests below, flags 2 makes plum a default, 8
// keeps debug for development builds and 16 keeps release for the other builds.
constexpr auto orchard = R"({items: {
    {type: Fruit, ID: pear}, :, {type: Berry, ID: sloe}, {type: Fruit, ID: plum, flags: 2},
    {type: Berry, ID: debug, flags: 8}, {type: Berry, ID: release, flags: 16}}})";

std::vector<std::string> IDs(const auto& fruits) {
    std::vector<std::string> ids;
    for (const auto& fruit : fruits)
        ids.push_back(fruit->ID());
    return ids;
}

class StorageTest : public FrameworkTest {
protected:
    explicit StorageTest(const HeadlessOptions& options = {}) : FrameworkTest(options) {
        FrameworkModule().AddClass<Fruit, ISerializableID>("Fruit");
        FrameworkModule().AddClass<Berry, Fruit>("Berry");
        FrameworkModule().AddClass<Vine, Fruit>("Vine");
        AddData("Fruit", orchard);
    }
};

TEST_F(StorageTest, LooksItemsUpByClassFlagAndID) {
    auto storage = Storage<Fruit>::Load("Fruit", TextCatalog::Packaged);
    EXPECT_THAT(IDs(storage), ElementsAre("pear", "sloe", "plum", "release"));
    EXPECT_THAT(IDs(storage.Items<Berry>()), ElementsAre("sloe", "release"));
    EXPECT_THAT(IDs(storage.GetAllDefault()), ElementsAre("plum"));
    EXPECT_EQ(storage.GetDefault()->id, "plum");
    // No Berry has the default flag, so the first Berry answers. The text holds no Vine to fall
    // back on, so the next result is null.
    EXPECT_EQ(storage.GetDefault<Berry>()->id, "sloe");
    EXPECT_EQ(storage.GetDefault<Vine>(), nullptr);
    EXPECT_EQ(storage.GetItem<Berry>([](const Berry& b) { return b.id < "s"; })->id, "release");
    // Pear is 0, sloe 1 and plum 2, since the empty entry takes up no index. The search minds the
    // case, and an item of another class counts as not found.
    EXPECT_EQ(storage.GetItemByID("plum"), storage.Items()[2]);
    EXPECT_EQ(storage.GetItemByID("Plum"), nullptr);
    EXPECT_EQ(storage.GetItemByID<Berry>("plum"), nullptr);
}

TEST_F(StorageTest, SortsOrderedItemsAndKeepsItsFilterForTheNextLoading) {
    auto storage = Storage<Berry>::Load("Fruit", TextCatalog::Packaged);
    EXPECT_THAT(IDs(storage), ElementsAre("release", "sloe"));

    storage.SetLoadFilter([](const Berry& berry) { return berry.id != "release"; });
    EXPECT_THAT(IDs(storage), ElementsAre("sloe"));
    storage.LoadFast();
    EXPECT_THAT(IDs(storage), ElementsAre("sloe"));
}

TEST_F(StorageTest, ThePackagedOneIsReadOnceEvenIfItsItemsAskForIt) {
    // Takes the place of the orchard from the constructor. Pear comes first, yet the Vine counts 0
    // items: the list stays empty until the reading is over, and asking for it must not start a
    // second reading.
    AddData("Fruit", "{items: {{type: Fruit, ID: pear}, {type: Vine}}}");
    EXPECT_THAT(IDs(Vine::All()), ElementsAre("pear", "0"));
    // New text under the same name changes nothing, because the packaged storage was already read
    // above.
    AddData("Fruit", orchard);
    EXPECT_THAT(IDs(Vine::All()), ElementsAre("pear", "0"));
}

TEST_F(StorageTest, AFileThatIsMissingOrNotEncryptedAsExpectedIsEmpty) {
    EXPECT_THAT(IDs(Storage<Fruit>("Missing", TextCatalog::Packaged, true)), ElementsAre());
    EXPECT_THAT(IDs(Storage<Fruit>("Fruit", TextCatalog::Packaged, true)), ElementsAre());
}

TEST_F(StorageTest, AppliesItsItemsOnlyWhereItMayWrite) {
    Storage<Fruit> basket("Basket", TextCatalog::Persistent, true);
    // Fills the basket without a file. Apply then writes one, which a new storage of the same
    // name, catalogue and encryption must find.
    Serializator::FromTextData(basket, "{items: {{type: Berry, ID: sloe}}}");
    basket.Apply();
    EXPECT_THAT(IDs(Storage<Berry>("Basket", TextCatalog::Persistent, true)), ElementsAre("sloe"));
    EXPECT_THROW(Vine::All().Apply(), InvalidOperationError);
}

struct DevelopmentStorageTest : StorageTest {
    DevelopmentStorageTest() : StorageTest({.info = {.isDevelopmentBuild = true}}) {}
};

TEST_F(DevelopmentStorageTest, HoldsDebugItemsInPlaceOfReleaseItems) {
    EXPECT_THAT(IDs(Vine::All()), ElementsAre("pear", "sloe", "plum", "debug"));
}

struct Weather : GameParameters::Module {
    std::string GetName() const override { return "Weather"; }
    void Serialize(Writer&) const override {}
    // Asks for the parameters while those are being read.
    void Deserialize(const Reader& reader) override {
        // 6 from the text plus the 3 that wind starts with makes 9, provided that GetModule
        // answers in the middle of the reading and does not begin it again.
        wind = reader.Read<int>("wind") + GameParameters::GetModule<Weather>()->wind;
    }

    int wind = 3;
};

using PropertyTest = FrameworkTest;

TEST_F(PropertyTest, ParametersHaveEveryModuleWhateverTheirFileHolds) {
    FrameworkModule().AddClass<Weather, GameParameters::Module>("Weather");
    EXPECT_EQ(GameParameters().GetModules().size(), 2u);

    // This text has an empty entry and no general module, so the missing one has to be added with
    // its defaults to make two.
    AddData("GameParameters", "{modules: {:, {type: Weather, wind: 6}}}");
    EXPECT_EQ(GameParameters::Instance().GetModules().size(), 2u);
    EXPECT_EQ(GameParameters::GetModule<Weather>()->wind, 9);
    EXPECT_EQ(GameParameters::GetModule<GameParametersGeneral>()->maxDeltaTime, 1.f / 30);
}

TEST_F(PropertyTest, AFileCanBeReadByARoutine) {
    AddData("ProjectSettings", "{buildCode: 17, versionName: 1.2}");
    const auto settings = std::make_shared<Core::ProjectSettings>();
    Complete(PropertyStorage::LoadProcess(settings)).Step();
    EXPECT_EQ(settings->Version(), "1.2.17");
}

struct ShippedPropertyTest : FrameworkTest {
    ShippedPropertyTest() : FrameworkTest({.packagedFolder = ShippedPackage()}) {}
};

TEST_F(ShippedPropertyTest, TheBuildSealsThemUnderTheGamesKey) {
    EXPECT_THAT(PropertyStorage::Load<Core::ProjectSettings>().supportEmail, HasSubstr("@"));
    EXPECT_THAT(GameParameters::GetModule<GameParametersGeneral>()->privacyPolicyURL,
                StartsWith("https://"));
}

class EnginePackersTest : public FrameworkTest {
protected:
    // Tells a failed read, which is nullopt, from one that succeeds with a zero value. The tests
    // of bad input rest on that difference.
    template <class T>
    static std::optional<T> Read(const std::string& text) {
        T value;
        return Reader("{v: " + text + "}").Read("v", value) ? std::optional(value) : std::nullopt;
    }

    template <class T>
    static void ExpectForm(const T& value, const std::string& text) {
        EXPECT_EQ(Serializator::ToTextData(value), " \"" + text + '"');
        EXPECT_EQ(Read<T>(text), value) << text;
    }
};

TEST_F(EnginePackersTest, ValuesHaveTheirStoredForms) {
    ExpectForm(Vector2(), "0x0");
    ExpectForm(Vector2(1.5f, -2), "1.5x-2");
    ExpectForm(Vector3(0, 1.25f, 1e-5f), "0x1.25x1E-05");
    // The constructor's first argument is stored last.
    ExpectForm(Quaternion(4, 1, 2, 3), "1x2x3x4");
    // Channels are multiplied by 255 and not clamped: 2 becomes 510 and -1 becomes -255.
    ExpectForm(Color(2, .2f, 0, -1), "510.51.0.-255");
    ExpectForm(ColorRange{{1, 0, .2f, .4f}, {0, 1, .6f, .8f}}, "255.0.51.102.0.255.153.204");
    // Halves go to the even number: 127.5 becomes 128 and 2.5 becomes 2. Rounding loses the exact
    // value, so this one is not read back.
    EXPECT_EQ(Serializator::ToTextData(Color(1, .5f, 2.5f / 255)), " \"255.128.2.255\"");
}

TEST_F(EnginePackersTest, AWrongCountOfPartsIsZeroAndABadPartFails) {
    EXPECT_EQ(Read<Vector3>("1x2"), Vector3());
    EXPECT_EQ(Read<Quaternion>("1x2x3"), Quaternion(0, 0, 0, 0));
    EXPECT_EQ(Read<Color>("255.255.255"), Color::clear);
    EXPECT_EQ(Read<ColorRange>("1.2.3.4"), ColorRange());

    // Vector2 is stricter than the types above, and a wrong count fails. "1xx3" has enough parts
    // for a Vector3, but the middle one is empty.
    EXPECT_EQ(Read<Vector2>("12"), std::nullopt);
    EXPECT_EQ(Read<Vector2>("1x2x3"), std::nullopt);
    EXPECT_EQ(Read<Vector3>("1xx3"), std::nullopt);
    EXPECT_EQ(Read<Color>("1.2.red.4"), std::nullopt);
}

TEST_F(EnginePackersTest, AGradientPairsItsListsAsFarAsTheShorterGoes) {
    Gradient expected;
    expected.mode = GradientMode::Fixed;
    expected.SetColorKeys({{0, Color::black}, {.5f, Color::white}});
    expected.SetAlphaKeys({{.25f, .75f}});

    // One alpha time meets two values, and three colour times meet two colours, so one alpha key
    // and two colour keys remain.
    EXPECT_EQ(Read<Gradient>(R"({mode: 1, alphaTime: {0.25}, alphaValue: {0.75, 1},
                  colorTime: {0, 0.5, 1}, colorValue: {0.0.0.255, 255.255.255.255}})"),
              expected);
    EXPECT_EQ(Read<Gradient>(Serializator::ToTextData(expected)), expected);
}

} // namespace
} // namespace Kovalt
