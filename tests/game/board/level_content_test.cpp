/*
 * Checks how level contents are looked up in the catalogue, which contexts their events come from,
 * which colours their slot tags carry and how strongly an animation vibrates. The catalogue cases
 * fill the static storage of LevelContent from text and read it back by class and ID. The event
 * case builds a space and a bare board context by hand and adds one content to both. The vibration
 * case needs a phone platform, which a derived fixture asks for through its options.
 */
#include "base/utilities/type_discovery.h"
#include "board_records.h"
#include "framework/device/vibrator.h"
#include "game/board/level_events.h"
#include "game/content/chip.h"
#include "game/content/chip_generator.h"
#include "game/content/slot_modifier.h"
#include "tests/support/space_fixture.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

// A content of a level script.
struct Limit : LevelScriptExtension {};

class LevelContents : public BoardRecords {
protected:
    explicit LevelContents(const HeadlessOptions& options = {}) : BoardRecords(options) {
        // Catalogue text can name Test.Limit only once the class is registered, so this is done in
        // the constructor, ahead of the SetCatalogue call in a test body.
        GameModule().AddClass<Limit, LevelScriptExtension>("Test.Limit");
    }
};

TEST_F(LevelContents, AreFoundInTheCatalogueByClassAndExactID) {
    // Two items share the ID b and differ only in class, so a lookup must match the class and the
    // ID together.
    SetCatalogue("{type: Test.Moss, ID: a}, {type: Test.Drop, ID: b}, {type: Test.Berry, ID: b}, "
                 "{type: Test.Limit, ID: c}");
    const auto& items = LevelContent::GetStorage().Items();
    ASSERT_EQ(items.size(), 4);
    // Without an ID the lookup goes by class alone, and the only Drop stands at index 1.
    EXPECT_EQ(LevelContent::GetItem<Drop>(), items[1]);
    EXPECT_EQ(LevelContent::GetItem<Drop>("b"), items[1]);
    EXPECT_EQ(LevelContent::GetItem<Berry>("b"), items[2]);
    // IDs are compared with case, and an ID held by an item of another class, as a is by the Moss,
    // finds nothing.
    EXPECT_EQ(LevelContent::GetItem<Drop>("B"), nullptr);
    EXPECT_EQ(LevelContent::GetItem<Drop>("a"), nullptr);
    EXPECT_EQ(LevelContent::GetItem<Spout>(), nullptr);

    // Extensions of both kinds are filed together.
    EXPECT_EQ(&items[3]->GetContentBaseType(), &TypeOf<LevelExtension>());
    // A cast to a reference throws when the type is wrong, so this line also proves that the item
    // was built as a script extension.
    EXPECT_TRUE(dynamic_cast<const LevelScriptExtension&>(*items[3]).IsUnique());
    const auto copy = Clone(*items[2]);
    EXPECT_EQ(copy->ID(), "b");
    // A content read from text without an ID has an empty one.
    EXPECT_EQ(Read<Drop>("{type: Test.Drop, body: Pip}")->ID(), "");
}

TEST_F(LevelContents, TakeTheBoardsEventsFromTheirContextAndTheRunsFromTheSpace) {
    FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
    Launch();
    const auto space = Space::Create<SpaceTesting::Orchard>();
    const auto runEvents = std::make_shared<LevelScriptEvents>();
    // The run's events go into the space's context and the board's into the board's own, so each
    // pointer compared below can come from one place only.
    space->GetContext()->SetArgument(runEvents);
    const auto boardEvents = std::make_shared<LevelEvents>();
    const auto board = LiveContext::Create("LevelField", boardEvents);

    const auto drop = Clone(*LevelContent::GetItem<Drop>("drop"));
    board->Add(drop, true);
    drop->SetSpace(space);
    drop->OnAddToSpace(*space);
    EXPECT_EQ(drop->Events(), boardEvents);
    EXPECT_EQ(drop->ScriptEvents(), runEvents);
    // The board is a bare context without a field, and GetField answers that with null.
    EXPECT_EQ(drop->GetField(), nullptr);
    board->Destroy();
}

TEST(SlotTagAttribute, TakesItsColoursFromTheConsoleColourNumbers) {
    const SlotTagAttribute tag(14, 4, 2);
    EXPECT_EQ(tag.GetSymbolColor(), Color(1, 235 / 255.f, 4 / 255.f));
    EXPECT_EQ(tag.GetBackgroundColor(), Color(.5f, 0, 0));
    EXPECT_EQ(tag.priority, 2);
    EXPECT_EQ(SlotTagAttribute::GetColor(0), Color::black);
    EXPECT_EQ(SlotTagAttribute::GetColor(6), Color(.5f, .46f, .008f));
    EXPECT_EQ(SlotTagAttribute::GetColor(15), Color::white);
    // Numbers outside 0 to 15 are accepted and give a transparent colour, on both ends of the
    // range.
    EXPECT_EQ(SlotTagAttribute::GetColor(16), Color::clear);
    EXPECT_EQ(SlotTagAttribute::GetColor(-1), Color::clear);
}

TEST_F(LevelContents, GeneratorsChargesAndSlotTagsCarryTheirTags) {
    struct Case {
        const Type* type;
        Color symbol;
        Color background;
    };
    const Case cases[] = {
        {&TypeOf<DefaultChipGenerator>(), Color::white, Color::black},
        {&TypeOf<ChipGeneratorCharge>(), Color::white, Color(0, .5f, 0)},
        {&TypeOf<SlotTag>(), Color(1, 235 / 255.f, 4 / 255.f), Color(.5f, 0, 0)},
    };
    for (const auto& [type, symbol, background] : cases) {
        const auto* const tag = Utils::GetAttribute<SlotTagAttribute>(*type);
        ASSERT_TRUE(tag) << type->FullName();
        EXPECT_EQ(tag->GetSymbolColor(), symbol) << type->FullName();
        EXPECT_EQ(tag->GetBackgroundColor(), background) << type->FullName();
        EXPECT_EQ(tag->priority, 0) << type->FullName();
    }
    // A class without the attribute gives null, not a tag with default colours.
    EXPECT_EQ(Utils::GetAttribute<SlotTagAttribute>(TypeOf<SimpleChip>()), nullptr);
}

class OnAnIPhone : public LevelContents {
protected:
    OnAnIPhone() : LevelContents({.isMobile = true, .info = {.platform = PlatformKind::IOS}}) {}
};

TEST_F(OnAnIPhone, AnAnimationVibratesLightlyBelowAPowerOfSevenTenths) {
    Launch();
    std::vector<double> lengths;
    // The powers .69 and .7 lie on either side of the limit: .69 still gives about 15 ms, while .7
    // already gives about 30 ms.
    for (const float power : {0.f, .69f, .7f, 1.f}) {
        LevelContent::VibrateWithPower(power);
        RunFrames(30, .01f);
        // The exchange empties the platform's list, so no length is counted again in the next
        // round.
        for (const TimeSpan length : std::exchange(platform->vibrations, {}))
            lengths.push_back(length.TotalMilliseconds());
    }
    EXPECT_THAT(lengths, ElementsAre(DoubleNear(15, 1), DoubleNear(15, 1), DoubleNear(30, 1),
                                     DoubleNear(30, 1)));
}

} // namespace
} // namespace KMatchThree::BoardTesting
