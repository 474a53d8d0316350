#include "game/content/ladybird.h"
#include "obstacle_board.h"

namespace KMatchThree::ObstacleTesting {
namespace {

using testing::UnorderedElementsAreArray;

struct Meal {
    std::string name;
    // The bottom row, under a row of crates; the ladybirds stand where it says 'L'.
    std::string ground;
    // Where the ladybirds may stand once the move has settled, one list of cells for each outcome.
    std::vector<std::vector<int2>> after;
};

class LadybirdMeals : public BoardGame, public testing::WithParamInterface<Meal> {};

// Three strawberries lined up along the top row are the move; the ladybirds below eat after it.
TEST_P(LadybirdMeals, EatADestroyableNeighbourAfterAMove) {
    const Meal& meal = GetParam();
    std::string ground;
    std::vector<Placed> ladybirds;
    for (const char cell : meal.ground) {
        if (cell == ' ')
            continue;
        if (cell == 'L')
            ladybirds.push_back({int2(static_cast<int>(ground.size() / 2), 0), "Ladybird"});
        ground += std::string(1, cell == 'L' ? 'W' : cell) + " ";
    }
    Build({"R R Y R G", "3 3 3 3 3", ground},
          {.generators = false, .adjust = [&](Level& level) { Place(level, ladybirds); }});
    ASSERT_TRUE(Settle());
    Swipe({2, 2}, {3, 2});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    const std::vector<int2> cells = CellsOf<Ladybird>(*field);
    EXPECT_TRUE(std::ranges::any_of(meal.after, [&](const std::vector<int2>& outcome) {
        return testing::Value(cells, UnorderedElementsAreArray(outcome));
    })) << testing::PrintToString(Grid());
    // The meal scores nothing: the strawberries and the crates' layers are all.
    EXPECT_EQ(score->Value(), 3 * 20 + 3 * 10);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, LadybirdMeals,
    testing::Values(
        Meal{"OneChip", "L P 3 3 3", {{{1, 0}}}},
        // A bomb goes without its blast.
        Meal{"ABomb", "3 L r 3 3", {{{2, 0}}}},
        Meal{"NeverAnotherLadybird", "L L 3 3 3", {{{0, 0}, {1, 0}}}},
        // Only the first to draw the chip eats it; the other has nothing else and stays.
        Meal{"TwoLadybirdsOneChip", "L P L 3 3", {{{1, 0}, {2, 0}}, {{0, 0}, {1, 0}}}}),
    [](const testing::TestParamInfo<Meal>& info) { return info.param.name; });

class Ladybirds : public BoardGame {};

TEST_F(Ladybirds, DoNotEatInTheMoveInWhichTheyFellButInTheNext) {
    Build({"G P O C B G B", //
           "R Y R W Y B Y", //
           "G R G O O P O"},
          {.generators = false,
           .adjust = [](Level& level) { Place(level, {{{0, 2}, "Ladybird"}}); }});
    ASSERT_TRUE(Settle());
    Swipe({1, 1}, {1, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Grid(), (std::vector<std::string>{"_ _ _ C B G B", //
                                                "* P O W Y B Y", //
                                                "G Y G O O P O"}));
    Swipe({5, 2}, {5, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 2);
    const std::vector<int2> cells = CellsOf<Ladybird>(*field);
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_TRUE(cells.front() == int2(1, 1) || cells.front() == int2(0, 0))
        << testing::PrintToString(Grid());
}

// The plum beside the ladybird is a teleport's target, and an orange waits in the teleport for it
// to empty. The ladybird holds the cell from the moment it eats, so the orange stays where it is.
TEST_F(Ladybirds, HoldTheCellTheyEatIntoAgainstATeleport) {
    Build({"R R Y R G", "3 3 3 3 3", "W P 3 3 O"},
          {.generators = false, .adjust = [](Level& level) {
               Place(level, {{{0, 0}, "Ladybird"}});
               for (const auto& slot : level.slots)
                   if (slot->coordinate == int2(4, 0)) {
                       auto teleport = std::make_shared<ContentInfo>(
                           LevelContent::GetItem<LevelContent>("Teleport"));
                       teleport->GetVariable<CoordinateVariable>()->value = int2(1, 0);
                       slot->AddContent(teleport);
                   }
           }});
    ASSERT_TRUE(Settle());
    const auto orange = ChipAt({4, 0});
    Swipe({2, 2}, {3, 2});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CellsOf<Ladybird>(*field), std::vector<int2>{int2(1, 0)});
    EXPECT_EQ(ChipAt({4, 0}), orange);
    EXPECT_EQ(orange->GetSlotModule()->Slot(), At({4, 0}));
}

} // namespace
} // namespace KMatchThree::ObstacleTesting
