#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/gameplay/score.h"
#include "hammer.h"

#include <gmock/gmock.h>

namespace KMatchThree::PlayTesting {
namespace {

// A board of the grid whose moves are the strikes, and what it must look like after each.
struct Falls {
    std::string name;
    std::vector<std::string> rows;
    std::string physic = "Realistic";
    std::function<void(Level&)> adjust;
    std::vector<std::string> settled;
    std::vector<std::pair<int2, std::vector<std::string>>> strikes;
    int score = 0;
};

template <class V>
std::shared_ptr<ContentInfo> Extension(std::string_view id, const std::function<void(V&)>& set) {
    auto design = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
    for (const auto& variable : design->Variables())
        if (const auto found = std::dynamic_pointer_cast<V>(variable))
            set(*found);
    return design;
}

class SwappedBlocks : public BoardGame {};

class BlocksInPlay : public BoardGame, public testing::WithParamInterface<Falls> {
protected:
    BlocksInPlay() : BoardGame(Hammer::item, Hammer::Register) {}
};

TEST_P(BlocksInPlay, FallAsTheBoardIsShaped) {
    const Falls& falls = GetParam();
    Build(falls.rows, {.gameplay = "Hammer",
                       .physic = falls.physic,
                       .generators = false,
                       .adjust = falls.adjust});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Grid(), falls.settled);
    for (const auto& [cell, after] : falls.strikes) {
        Tap(cell);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Grid(), after) << "after the strike at " << cell.ToString();
    }
    EXPECT_EQ(gameplay->Turns(), static_cast<int>(falls.strikes.size()));
    EXPECT_EQ(score->Value(), falls.score);
    EXPECT_EQ(announcedPoints, falls.score);
}

void Bent(Level& level) {
    level.extensions.push_back(Extension<EachSlotGravitationVariable>(
        "Gravitation", [](EachSlotGravitationVariable& gravitation) {
            gravitation.directions[int2(0, 1)] = Side::Bottom;
            gravitation.directions[int2(0, 0)] = Side::Right;
            gravitation.directions[int2(1, 0)] = Side::Right;
        }));
}

void Walled(Level& level) {
    level.extensions.push_back(Extension<WallsVariable>("Walls", [](WallsVariable& walls) {
        walls.orientations[int2(0, 1)] = OrientationLine::Vertical;
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BlocksInPlay,
    testing::Values(
        // Under a crate nothing falls straight, so the chips beside it slide in diagonally.
        Falls{.name = "SlideUnderACrate",
              .rows = {"R B G", "1 O P", "_ Y C"},
              .settled = {"_ B G", "1 R P", "O Y C"}},
        // A crate loses a layer to a match beside it, and goes with its last.
        Falls{.name = "LayeredCrate",
              .rows = {"R B G", "2 O P", "Y C W"},
              .settled = {"R B G", "2 O P", "Y C W"},
              .strikes = {{{0, 2}, {"_ B G", "1 O P", "Y C W"}},
                          {{0, 0}, {"_ _ G", "_ O P", "B C W"}}},
              .score = 20 + 10 + 20 + 30},
        // A hamper goes at once from a match beside any of its four cells, and frees them all.
        Falls{.name = "BigHamper",
              .rows = {"R B G Y", "O _ _ P", "C H _ W", "N A R B"},
              .settled = {"R B G Y", "O # # P", "C # # W", "N A R B"},
              .strikes = {{{1, 0}, {"_ _ _ _", "O _ Y P", "C B G W", "N R R B"}}},
              .score = 20 + 80},
        // The foot of the board falls to the right, and its last cell lets nothing out.
        Falls{.name = "BentGravitation",
              .rows = {"R . .", "Y _ _"},
              .physic = "Straight",
              .adjust = Bent,
              .settled = {"_ . .", "_ R Y"}},
        // A wall under a cell holds its chip up.
        Falls{.name = "Wall", .rows = {"R B", "_ _"}, .adjust = Walled, .settled = {"R _", "_ B"}}),
    [](const testing::TestParamInfo<Falls>& info) { return info.param.name; });

// With the shipped swap mode: a line made by a swap hits the blocks beside it.
TEST_F(SwappedBlocks, BesideALineLoseALayerOrGoWhole) {
    Build({
        "P O _ _ N", //
        "N A H _ C", //
        "C 2 R R B", //
        "P O C W R", //
        "N A P O C", //
    });
    ASSERT_TRUE(Settle());
    Swipe({4, 1}, {4, 2});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    const std::vector<std::string> grid = Grid();
    EXPECT_EQ(grid[2][2], '1') << testing::PrintToString(grid);
    for (const std::string& row : grid)
        EXPECT_THAT(row, testing::Not(testing::HasSubstr("#"))) << "the hamper is still there";
    EXPECT_GE(score->Value(), 3 * 20 + 10 + 80);
    EXPECT_EQ(announcedPoints, score->Value());
}

} // namespace
} // namespace KMatchThree::PlayTesting
