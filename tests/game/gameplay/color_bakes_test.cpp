#include "../board/board_records.h"
#include "framework/contexts/live_context.h"
#include "game/board/design_variables.h"
#include "game/board/item_color_palette.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/slot_info.h"
#include "game/gameplay/color_bakes.h"

#include <set>

namespace KMatchThree::BoardTesting {
namespace {

using Generation = ColorBake::GenerationType;
using Colors = ColorBake::Colors;

constexpr int red = 0;
constexpr int blue = 1;
constexpr ItemColorInfo Red = ItemColorInfo::ByID(red);
constexpr ItemColorInfo Blue = ItemColorInfo::ByID(blue);
constexpr ItemColorInfo Any = ItemColorInfo::Universal;

TEST(ColorBakes, AllowAndChooseColoursByTheirNeighbours) {
    struct Case {
        bool swap;
        Generation generation;
        std::vector<int> possible;
        std::vector<std::pair<Side, ItemColorInfo>> nears;
        Colors expected;
    };
    const auto other = static_cast<Generation>(4);
    const std::vector<Case> cases{
        // The swap rule refuses a colour that would sit between two of its own.
        {true,
         Generation::EvenSlots,
         {red, blue},
         {{Side::Left, Red}, {Side::Right, Red}},
         {{blue}}},
        {true, Generation::OddSlots, {red}, {{Side::Left, Red}, {Side::Right, Red}}, {{red}}},
        {true, Generation::EvenSlots, {red}, {{Side::Left, Red}, {Side::Top, Red}}, {{red}}},
        {true,
         Generation::OddSlots,
         {red, blue},
         {{Side::Bottom, Any}, {Side::Top, Red}},
         {{blue}}},
        {true,
         Generation::EvenSlots,
         {red},
         {{Side::TopLeft, Red}, {Side::BottomRight, Red}},
         {{red}}},
        // Its candidates are the colours of no straight neighbour.
        {true, Generation::AllUnkonwn, {red}, {{Side::Left, Red}, {Side::Top, Red}}, {{}}},
        {true,
         Generation::AllUnkonwn,
         {red, blue},
         {{Side::TopRight, Red}, {Side::Bottom, Any}},
         {{}}},
        {true,
         Generation::EvenFinal,
         {red, blue},
         {{Side::Right, Blue}, {Side::TopLeft, Red}},
         {{red}}},
        {true, other, {red}, {}, std::nullopt},
        // The lazy rule keeps its candidates in the same way, and chooses any of them.
        {false,
         Generation::AllUnkonwn,
         {red, blue},
         {{Side::Left, Red}, {Side::TopRight, Blue}},
         {{blue}}},
        {false, Generation::EvenSlots, {blue}, {{Side::Left, Blue}, {Side::Right, Blue}}, {{blue}}},
        // Without candidates it takes a known neighbour's colour.
        {false, Generation::OddSlots, {}, {{Side::Left, Red}}, {{red}}},
        {false, Generation::OddSlots, {}, {{Side::Left, Any}, {Side::Right, Any}}, std::nullopt},
        {false, Generation::EvenSlots, {}, {}, std::nullopt},
        // Its odd slots are drawn again from every colour.
        {false, Generation::EvenFinal, {red, blue}, {}, std::nullopt},
        {false, other, {red}, {}, std::nullopt},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        ColorBake::Nears nears;
        for (const auto& [side, color] : test.nears)
            nears[side] = color;
        MatchThreeColorBake swap;
        LazyColorBake lazy;
        ColorBake& rule = test.swap ? static_cast<ColorBake&>(swap) : lazy;
        EXPECT_EQ(rule.ColorGeneration(test.possible, nears, test.generation), test.expected)
            << "case " << index;
    }
}

class SwapBoards : public BoardRecords {
protected:
    // Open berries but for a few stones over berries and a few fixed colours, far apart.
    static std::shared_ptr<Level> LevelOf(std::int64_t seed) {
        static const std::vector<std::string> rows{
            "????????", "??0?????", "????B???", "?????1??",
            "??B?????", "???????B", "?2??????", "????????",
        };
        auto level = std::make_shared<Level>();
        level->randomSeed = seed;
        const auto berry = LevelContent::GetItem<LevelContent>("berry");
        const auto stone = LevelContent::GetItem<LevelContent>("stone");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const char cell =
                    rows[static_cast<std::size_t>(7 - y)][static_cast<std::size_t>(x)];
                auto slot = std::make_shared<SlotInfo>(int2(x, y));
                const auto entry = std::make_shared<ContentInfo>(berry);
                slot->AddContent(entry);
                if (cell == 'B')
                    slot->AddContent(std::make_shared<ContentInfo>(stone));
                if (std::isdigit(cell))
                    entry->GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(cell - '0');
                level->slots.push_back(std::move(slot));
            }
        return level;
    }

    // The current colours of the board, row by row from the bottom.
    static std::vector<ItemColorInfo> Bake(std::int64_t seed, int colours) {
        const auto level = LevelOf(seed);
        auto settings = std::make_shared<FixedSizeColorSettings>();
        settings->count = colours;
        settings->colorPalette = LevelContent::GetItem<ItemColorPalette>("eight");
        settings->Initialize();
        const auto context = LiveContext::Create("Bake");
        context->SetArgument(level);
        context->SetArgument<LevelColorSettings>(settings);
        MatchThreeColorBake bake;
        bake.Bake(*context);
        context->Destroy();
        std::vector<ItemColorInfo> board;
        for (const auto& slot : level->slots)
            board.push_back(slot->GetCurrentColor());
        return board;
    }

    // The first cell of a line of three along a row or a column, as "(x, y)".
    static std::string ReadyLine(const std::vector<ItemColorInfo>& board) {
        const auto at = [&](int x, int y) {
            return x < 8 && y < 8 ? board[static_cast<std::size_t>(y * 8 + x)]
                                  : ItemColorInfo::None;
        };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                for (const int2 step : {int2(1, 0), int2(0, 1)}) {
                    const ItemColorInfo a = at(x, y);
                    const ItemColorInfo b = at(x + step.X(), y + step.Y());
                    const ItemColorInfo c = at(x + 2 * step.X(), y + 2 * step.Y());
                    if (a.IsMatchWith(b) && b.IsMatchWith(c) && a.IsMatchWith(c))
                        return int2(x, y).ToString();
                }
        return {};
    }
};

// With four colours or fewer, an odd slot's four neighbours can hold every colour, and its free
// draw may then close a line; with five or more the rule always finds one that closes none.
TEST_F(SwapBoards, StartWithoutAReadyLineAndTheSameForTheSameSeed) {
    for (const int colours : {5, 6}) {
        std::set<std::string> distinct;
        for (std::int64_t seed = 1; seed <= 50; ++seed) {
            const std::vector<ItemColorInfo> board = Bake(seed, colours);
            EXPECT_EQ(ReadyLine(board), "") << colours << " colours, seed " << seed;
            EXPECT_EQ(Bake(seed, colours), board) << colours << " colours, seed " << seed;
            std::string text;
            for (const ItemColorInfo& colour : board) {
                EXPECT_TRUE(
                    colour == ItemColorInfo::None ||
                    (colour.type == ItemColor::Known && colour.ID >= 0 && colour.ID < colours))
                    << colours << " colours, seed " << seed << ": " << colour.ToString();
                text += colour.ToString() + " ";
            }
            distinct.insert(text);
        }
        EXPECT_EQ(distinct.size(), 50) << colours << " colours";
    }
}

} // namespace
} // namespace KMatchThree::BoardTesting
