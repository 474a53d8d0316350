#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/score.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// The shipped swap mode on boards whose cells the test names; the rest is filled with colours
// that make no line.
class Swaps : public BoardGame {
protected:
    void Build(std::vector<std::string> rows) {
        BoardGame::Build(rows);
        mode = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
        ASSERT_TRUE(mode);
        matches = field->Events()->onMatchSoultion.Subscribe(
            [this](MatchThreeGameplaySolution&) { ++matched; });
        ASSERT_TRUE(Settle());
    }

    // Rows of the given height and width with the marked cells set, top row first. The filler
    // repeats every six cells along a row and every three along a column.
    static std::vector<std::string> Board(int width, int height,
                                          std::vector<std::pair<int2, char>> cells) {
        constexpr std::string_view filler = "POCWNA";
        std::vector<std::string> rows(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rows[static_cast<std::size_t>(height - 1 - y)] +=
                    filler[static_cast<std::size_t>((x + 2 * y) % 6)];
        for (const auto& [cell, value] : cells)
            rows[static_cast<std::size_t>(height - 1 - cell.Y())]
                [static_cast<std::size_t>(cell.X())] = value;
        return rows;
    }

    std::vector<std::shared_ptr<BombChipBase>> Bombs() const {
        std::vector<std::shared_ptr<BombChipBase>> bombs;
        for (const auto& chip : Chips())
            if (auto bomb = std::dynamic_pointer_cast<BombChipBase>(chip))
                bombs.push_back(std::move(bomb));
        return bombs;
    }

    std::shared_ptr<MatchThreeGameplay> mode;
    Subscription matches;
    int matched = 0;
};

// A swap of (2,0) and (2,1) lines up three strawberries at the foot; as the three columns drop,
// the two plums of the third row meet the plum of the fourth column.
const std::vector<std::string> cascade = {
    "C W N A", //
    "O P P Y", //
    "G Y R P", //
    "R R B W", //
};

// Ways of making the same move: swipes either way, and a tap on each chip.
struct Gesture {
    std::string name;
    std::function<void(BoardGame&)> make;
};

class SwapGestures : public Swaps, public testing::WithParamInterface<Gesture> {};

TEST_P(SwapGestures, MakeALineThatFallsRefillsAndCascadesInOneMove) {
    Build(cascade);
    GetParam().make(*this);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_EQ(matched, 2);
    EXPECT_EQ(score->Value(), 6 * 20);
    EXPECT_EQ(announcedPoints, score->Value());
    for (const std::string& row : Grid())
        EXPECT_THAT(row, testing::Not(testing::HasSubstr("_"))) << "the board was not refilled";
    EXPECT_FALSE(mode->IsThereAnySolutions());
    // Every gesture leaves the same board behind.
    EXPECT_EQ(Hash(), 11465278875193542440u) << testing::PrintToString(Grid());
}

INSTANTIATE_TEST_SUITE_P(
    Play, SwapGestures,
    testing::Values(Gesture{"SwipeUp", [](BoardGame& game) { game.Swipe({2, 0}, {2, 1}); }},
                    Gesture{"SwipeDown", [](BoardGame& game) { game.Swipe({2, 1}, {2, 0}); }},
                    Gesture{"TwoTaps",
                            [](BoardGame& game) {
                                game.Tap({2, 0});
                                game.Tap({2, 1});
                            }}),
    [](const testing::TestParamInfo<Gesture>& info) { return info.param.name; });

TEST_F(Swaps, ASwapWithoutALineGoesBackForFree) {
    Build(cascade);
    const std::vector<std::string> before = Grid();
    Swipe({0, 3}, {1, 3});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Grid(), before);
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_EQ(score->Value(), 0);
    EXPECT_EQ(matched, 0);
}

// A shape that the player completes with a swipe, the cell where its bomb rests once the board
// has settled (the moved chip's cell, or as far as the bomb fell from it) and the bomb it leaves.
struct Shape {
    std::string name;
    std::vector<std::pair<int2, char>> cells;
    int2 from;
    int2 to;
    int2 bomb;
    std::string id = "Bomb";
};

class BombShapes : public Swaps, public testing::WithParamInterface<Shape> {};

TEST_P(BombShapes, LeaveOneBombOfTheirColourWhereThePlayerMoved) {
    const Shape& shape = GetParam();
    Build(Board(6, 5, shape.cells));
    Swipe(shape.from, shape.to);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    const auto bombs = Bombs();
    ASSERT_EQ(bombs.size(), 1u) << testing::PrintToString(Grid());
    EXPECT_EQ(bombs[0]->ID(), shape.id);
    EXPECT_EQ(ChipAt(shape.bomb), bombs[0]) << testing::PrintToString(Grid());
    EXPECT_EQ(bombs[0]->ColorInfo(), ItemColorInfo::ByID(0));
    EXPECT_EQ(announcedPoints, score->Value());
}

INSTANTIATE_TEST_SUITE_P(
    Play, BombShapes,
    testing::Values(
        // Four in a row has two middle cells: the bomb takes the one that the player filled. It
        // fires across the row, into the column.
        Shape{"LineOfFourLeft",
              {{{0, 0}, 'R'}, {{1, 0}, 'B'}, {{2, 0}, 'R'}, {{3, 0}, 'R'}, {{1, 1}, 'R'}},
              {1, 1},
              {1, 0},
              {1, 0},
              "LineDown"},
        Shape{"LineOfFourRight",
              {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{2, 0}, 'B'}, {{3, 0}, 'R'}, {{2, 1}, 'R'}},
              {2, 1},
              {2, 0},
              {2, 0},
              "LineDown"},
        // A column of four leaves one that fires along the row; it falls with the column.
        Shape{"ColumnOfFour",
              {{{0, 0}, 'R'}, {{0, 1}, 'R'}, {{0, 2}, 'B'}, {{0, 3}, 'R'}, {{1, 2}, 'R'}},
              {1, 2},
              {0, 2},
              {0, 0},
              "LineAcross"},
        Shape{"LineOfFive",
              {{{0, 0}, 'R'},
               {{1, 0}, 'R'},
               {{2, 0}, 'B'},
               {{3, 0}, 'R'},
               {{4, 0}, 'R'},
               {{2, 1}, 'R'}},
              {2, 1},
              {2, 0},
              {2, 0}},
        Shape{"CornerOfAnL",
              {{{0, 0}, 'R'},
               {{1, 0}, 'R'},
               {{2, 0}, 'B'},
               {{3, 0}, 'R'},
               {{2, 1}, 'R'},
               {{2, 2}, 'R'}},
              {3, 0},
              {2, 0},
              {2, 0}},
        // The bomb is made at the crossing, two cells up, and falls into the emptied column.
        Shape{"CrossingOfAT",
              {{{2, 0}, 'R'},
               {{2, 1}, 'R'},
               {{1, 2}, 'R'},
               {{2, 2}, 'B'},
               {{3, 2}, 'R'},
               {{2, 3}, 'R'}},
              {2, 3},
              {2, 2},
              {2, 0}},
        Shape{"Square",
              {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{0, 1}, 'R'}, {{1, 1}, 'B'}, {{2, 1}, 'R'}},
              {2, 1},
              {1, 1},
              {1, 0}}),
    [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

} // namespace
} // namespace KMatchThree
