#include "board_records.h"
#include "framework/contexts/live_context.h"
#include "framework/routines/coroutine_core.h"
#include "game/board/color_bake.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/gameplay/color_bakes.h"
#include "game/gameplay/level_gameplay.h"
#include "game/scripts/level_script.h"
#include "tests/support/empty_level.h"
#include "tests/support/space_fixture.h"

#include <fmt/format.h>

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using Generation = ColorBake::GenerationType;

constexpr auto catalogue = R"(
    {type: Test.Stone, ID: stone}, {type: Test.Berry, ID: berry}, {type: Test.Jam, ID: jam},
    {type: Test.Painter, ID: painter},
    {type: KMatchThree.Core.ItemColorPalette, ID: five,
     color: {"255.0.0.255", "0.255.0.255", "0.0.255.255", "255.255.0.255", "0.255.255.255"}},
    {type: KMatchThree.Core.ItemColorPalette, ID: eight,
     color: {"1.0.0.255", "2.0.0.255", "3.0.0.255", "4.0.0.255", "5.0.0.255", "6.0.0.255",
             "7.0.0.255", "8.0.0.255"}})";

// A rule that writes down what it is asked and answers plainly: every colour is a candidate,
// the last candidate is chosen, and the second look at an odd slot allows what it is told.
struct Probe : ColorBake {
    Colors ColorGeneration(const std::vector<int>& possibleColors, const Nears& nears,
                           GenerationType generation) override {
        static constexpr std::array names{"AllUnkonwn", "EvenSlots", "OddSlots", "EvenFinal"};
        static constexpr std::array sides{"R", "TR", "T", "TL", "L", "BL", "B", "BR"};
        std::string line = fmt::format("{} {} |", names.at(static_cast<std::size_t>(generation)),
                                       fmt::join(possibleColors, ","));
        for (const auto& [side, color] : nears)
            line +=
                fmt::format(" {}:{}", sides.at(Sides::GetDirectionIndex(side)), color.ToString());
        trace.push_back(line);
        switch (generation) {
        case GenerationType::AllUnkonwn: return candidates ? possibleColors : std::vector<int>();
        case GenerationType::EvenFinal: return final;
        default: return std::vector{possibleColors.back()};
        }
    }

    const KRandom& Random() const { return random; }

    bool candidates = true;
    Colors final = std::vector{1};
    std::vector<std::string> trace;
};

// A gameplay that colours its board as the swap mode does.
struct Painter : LevelGameplay {
    std::unique_ptr<ColorBake> GetColorBake() override {
        return std::make_unique<MatchThreeColorBake>();
    }
    Routine Matching() override { return {}; }
    bool IsThereAnyPotentialTurns() override { return true; }
    bool IsThereAnySolutions() override { return false; }
};

class ColorBake_ : public BoardRecords {
protected:
    ColorBake_() {
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        GameModule().AddClass<Painter, LevelGameplay>("Test.Painter");
        SetCatalogue(catalogue);
        Launch();
        space = Space::Create<SpaceTesting::Orchard>();
        space->SetEnabled(true);
    }

    ~ColorBake_() override {
        if (context)
            context->Destroy();
    }

    // Berries from rows of cells, the top row first, listed from the bottom row up: '?' an open
    // one, a digit one of that logical colour, 'U' a universal one, 'B' an open one under a
    // stone, 'J' one of colour 0 under jam of colour 1, ' ' no slot.
    static std::shared_ptr<Level> LevelOf(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        auto level = EmptyLevel("painter", {static_cast<int>(rows.front().size()), height});
        for (int y = 0; y < height; ++y) {
            const std::string& row = rows[static_cast<std::size_t>(height - 1 - y)];
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const char cell = row[static_cast<std::size_t>(x)];
                if (cell == ' ')
                    continue;
                auto slot = std::make_shared<SlotInfo>(int2(x, y));
                const auto berry = Entry("berry");
                slot->AddContent(berry);
                if (cell == 'B')
                    slot->AddContent(Entry("stone"));
                if (std::isdigit(cell))
                    ColorOf(*berry) = ItemColorInfo::ByID(cell - '0');
                if (cell == 'U')
                    ColorOf(*berry) = ItemColorInfo::Universal;
                if (cell == 'J') {
                    ColorOf(*berry) = ItemColorInfo::ByID(0);
                    const auto jam = Entry("jam");
                    ColorOf(*jam) = ItemColorInfo::ByID(1);
                    slot->AddContent(jam);
                }
                level->slots.push_back(std::move(slot));
            }
        }
        return level;
    }

    static std::shared_ptr<ContentInfo> Entry(std::string_view id) {
        return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
    }

    static ItemColorInfo& ColorOf(ContentInfo& entry) {
        return entry.GetVariable<ColoredVariable>()->info;
    }

    // The colour of the berry, or of the jam, at the cell.
    static ItemColorInfo ColorAt(const Level& level, int x, int y, std::string_view id = "berry") {
        for (const auto& slot : level.slots)
            if (slot->coordinate == int2(x, y))
                for (const auto& entry : slot->Content())
                    if (entry->ID() == id)
                        return ColorOf(*entry);
        ADD_FAILURE() << "no " << id << " at " << x << ", " << y;
        return ItemColorInfo::None;
    }

    // Palette colours 5, 6 and 7 for the logical colours 0, 1 and 2.
    static std::shared_ptr<PresetColorSettings> Preset(std::vector<int> ids = {5, 6, 7}) {
        auto settings = std::make_shared<PresetColorSettings>();
        settings->colorIDs = std::move(ids);
        settings->colorPalette = LevelContent::GetItem<ItemColorPalette>("eight");
        settings->Initialize();
        return settings;
    }

    void Bake(ColorBake& bake, const std::shared_ptr<Level>& level,
              const std::shared_ptr<LevelColorSettings>& settings) {
        if (context)
            context->Destroy();
        context = LiveContext::Create("Bake");
        context->SetArgument(level);
        context->SetArgument(settings);
        bake.Bake(*context);
    }

    // A script in the space whose colour settings name the palette, if any.
    std::shared_ptr<LevelScriptBase> Script(std::vector<int> ids, std::string_view palette) {
        auto script = std::make_shared<LevelScriptBase>();
        auto settings = std::make_shared<PresetColorSettings>();
        settings->colorIDs = std::move(ids);
        settings->colorPalette = LevelContent::GetItem<ItemColorPalette>(palette);
        script->colorSettings = settings;
        space->GetContext()->SetArgument(script);
        return script;
    }

    std::shared_ptr<Field> BuildBoard(std::shared_ptr<Level> level) {
        auto board = Field::Create(std::move(level), space);
        space->AddItem(board);
        CoroutineCore core;
        std::ignore =
            core.Run(board->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
        for (const auto& error : TakeErrors())
            ADD_FAILURE() << error;
        return board;
    }

    std::shared_ptr<LiveContext> context;
    std::shared_ptr<SpaceTesting::Orchard> space;
};

TEST_F(ColorBake_, ChoosesOddSlotsThenEvenOnesThenOddOnesAgainSeeingTheColoursSetSoFar) {
    const auto level = LevelOf({"1?", "??"});
    Probe probe;
    Bake(probe, level, Preset());

    EXPECT_THAT(probe.trace, ElementsAre(
                                 // The first look, in the order of the descriptions.
                                 "AllUnkonwn 0,1,2 | T:Known_1", "AllUnkonwn 0,1,2 | TL:Known_1",
                                 "AllUnkonwn 0,1,2 | L:Known_1",
                                 // (1, 0) is odd.
                                 "OddSlots 0,1,2 | TL:Known_1",
                                 // (0, 0) and (1, 1) are even.
                                 "EvenSlots 0,1,2 | R:Known_2 T:Known_1",
                                 "EvenSlots 0,1,2 | L:Known_1 BL:Known_2 B:Known_2",
                                 // (1, 0) again, which the probe allows colour 1 only.
                                 "EvenFinal 0,1,2 | T:Known_2 TL:Known_1 L:Known_2",
                                 "OddSlots 1 | T:Known_2 TL:Known_1 L:Known_2"));
    // Logical 1 and 2 are palette colours 6 and 7, the fixed colour too.
    EXPECT_EQ(ColorAt(*level, 0, 0), ItemColorInfo::ByID(7));
    EXPECT_EQ(ColorAt(*level, 1, 0), ItemColorInfo::ByID(6));
    EXPECT_EQ(ColorAt(*level, 1, 1), ItemColorInfo::ByID(7));
    EXPECT_EQ(ColorAt(*level, 0, 1), ItemColorInfo::ByID(6));
    // Every colour was chosen by the rule: the bake drew nothing of its own.
    EXPECT_EQ(probe.Random(), KRandom(7));
}

TEST_F(ColorBake_, ConvertsFixedColoursOnceAndColoursCoveredChipsWithAFreeDraw) {
    const auto level = LevelOf({"2B3UJ"});
    // A description that the list holds twice is still converted once.
    level->slots.push_back(level->slots.front());
    Probe probe;
    Bake(probe, level, Preset());

    // No slot was open: the berry under the stone is not the slot's current content.
    EXPECT_THAT(probe.trace, ElementsAre());
    EXPECT_EQ(ColorAt(*level, 0, 0), ItemColorInfo::ByID(7));
    KRandom expected(7);
    const int covered = std::vector{5, 6, 7}.at(static_cast<std::size_t>(expected.Range(0, 2)));
    EXPECT_EQ(ColorAt(*level, 1, 0), ItemColorInfo::ByID(covered));
    EXPECT_EQ(probe.Random(), expected);
    // A logical colour that the settings do not map.
    EXPECT_EQ(ColorAt(*level, 2, 0), ItemColorInfo::ByID(-1));
    EXPECT_EQ(ColorAt(*level, 3, 0), ItemColorInfo::Universal);
    EXPECT_EQ(ColorAt(*level, 4, 0), ItemColorInfo::ByID(5));
    EXPECT_EQ(ColorAt(*level, 4, 0, "jam"), ItemColorInfo::ByID(6));
}

TEST_F(ColorBake_, DrawsFreelyForASlotThatAllowsNoColour) {
    const auto level = LevelOf({"??"});
    Probe probe;
    probe.candidates = false;
    probe.final = std::nullopt;
    Bake(probe, level, Preset());

    // (1, 0) draws in the first pass and again in the last, (0, 0) in between.
    KRandom expected(7);
    const std::vector palette{5, 6, 7};
    std::ignore = expected.Range(0, 2);
    const int even = expected.Range(0, 2);
    const int odd = expected.Range(0, 2);
    EXPECT_THAT(probe.trace, ElementsAre("AllUnkonwn 0,1,2 |", "AllUnkonwn 0,1,2 |",
                                         fmt::format("EvenFinal 0,1,2 | L:Known_{}", even)));
    EXPECT_EQ(ColorAt(*level, 0, 0), ItemColorInfo::ByID(palette.at(even)));
    EXPECT_EQ(ColorAt(*level, 1, 0), ItemColorInfo::ByID(palette.at(odd)));

    // Settings that map nothing leave every draw at 0, which no palette colour stands for.
    const auto unmapped = LevelOf({"??1"});
    Bake(probe, unmapped, Preset({}));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(ColorAt(*unmapped, x, 0), ItemColorInfo::ByID(-1)) << x;
}

TEST_F(ColorBake_, BoardTakesTheScriptAndColoursItsChipsWithACopyOfTheScriptsSettings) {
    const std::vector<std::shared_ptr<ItemColorPalette>> catalogued{
        LevelContent::GetItem<ItemColorPalette>("five"),
        LevelContent::GetItem<ItemColorPalette>("eight")};
    std::vector<std::shared_ptr<ItemColorPalette>> palettes;
    // Without a palette of their own the settings take the catalogue's default, the first.
    for (const std::string_view named : {"", "eight"}) {
        const auto script = Script({4, 3, 2}, named);
        const auto board = BuildBoard(LevelOf({"?1?", "???"}));
        const auto& home = *board->GetContext();
        EXPECT_EQ(home.GetArgument<LevelScriptBase>(), script);

        // The settings are initialised, but the script's own are not touched.
        const auto settings = home.GetArgument<LevelColorSettings>();
        ASSERT_TRUE(settings);
        EXPECT_NE(settings, script->colorSettings);
        EXPECT_TRUE(script->colorSettings->dictionary.empty());
        EXPECT_EQ(script->colorSettings->colorPalette, named.empty() ? nullptr : catalogued.back());
        EXPECT_EQ(settings->Convert(1), 3);

        // The palette is a content of this board alone, and the gameplay's.
        const auto palette = home.Get<ItemColorPalette>();
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette, settings->colorPalette);
        EXPECT_EQ(palette, board->Gameplay()->ColorPalette());
        EXPECT_EQ(palette->ID(), named.empty() ? "five" : named);
        EXPECT_NE(palette, catalogued.front());
        EXPECT_NE(palette, catalogued.back());
        palettes.push_back(palette);

        // Every chip was filled in with the colour that the bake gave its description.
        for (const auto& [cell, slot] : board->GetSlots()->all) {
            const ItemColorInfo colour = slot->GetCurrentContent()->ColorInfo();
            EXPECT_EQ(colour, ColorAt(board->GetLevel(), cell.X(), cell.Y())) << cell.ToString();
            EXPECT_TRUE(colour == ItemColorInfo::ByID(4) || colour == ItemColorInfo::ByID(3) ||
                        colour == ItemColorInfo::ByID(2))
                << cell.ToString() << " " << colour.ToString();
        }
        EXPECT_EQ(board->GetSlots()->all.at({1, 1})->GetCurrentContent()->ColorInfo(),
                  ItemColorInfo::ByID(3));
        board->Kill();
    }
    // Each board's end killed its own palette and none of the catalogue's.
    for (const auto& palette : palettes)
        EXPECT_FALSE(palette->IsAlive());
    for (const auto& palette : catalogued) {
        EXPECT_TRUE(palette->IsAlive()) << palette->ID();
        EXPECT_FALSE(palette->GetField()) << palette->ID();
    }
}

} // namespace
} // namespace KMatchThree::BoardTesting
