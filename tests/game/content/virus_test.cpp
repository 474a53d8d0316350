#include "game/content/virus.h"
#include "game/scripts/collection_goal.h"
#include "obstacle_board.h"

namespace KMatchThree::ObstacleTesting {
namespace {

using testing::UnorderedElementsAreArray;

// Mould on the lower rows of a board without refills, and a swap that lines up three
// strawberries along the top row, next to none of it unless a case puts mould there.
const std::vector<std::string> meadow = {
    "R R G R B Y", //
    "B Y O Y O C", //
    "O P N P C P", //
    "P O P O P O", //
};

struct Spread {
    std::string name;
    std::vector<int2> mould;
    // How many there are once the move has settled.
    int after = 0;
    // Crates that wall the mould in.
    std::vector<int2> crates = {};
};

class Moulds : public BoardGame, public testing::WithParamInterface<Spread> {};

TEST_P(Moulds, SpreadByClusterAfterAMoveThatDestroyedNone) {
    const Spread& spread = GetParam();
    std::vector<std::string> rows = meadow;
    for (const int2 cell : spread.crates)
        rows[static_cast<std::size_t>(3 - cell.Y())][static_cast<std::size_t>(2 * cell.X())] = '3';
    std::vector<Placed> placed;
    for (const int2 cell : spread.mould)
        placed.push_back({cell, "Mould"});
    // The grapes that the mould takes over count for nothing.
    auto goal = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("FruitGoal"));
    goal->GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(4);
    goal->GetVariable<CollectionSizeVariable>()->count = 10;
    Build(rows, {.generators = false, .adjust = [&](Level& level) {
                     Place(level, placed);
                     level.extensions.push_back(goal);
                 }});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(CellsOf<Virus>(*field).size(), spread.mould.size());
    const std::vector<int2> before = CellsOf<Virus>(*field);

    Swipe({2, 3}, {3, 3});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    const std::vector<int2> after = CellsOf<Virus>(*field);
    EXPECT_EQ(after.size(), static_cast<std::size_t>(spread.after))
        << testing::PrintToString(Grid());
    // Each new cell borders the mould that was there.
    for (const int2 cell : after)
        EXPECT_TRUE(std::ranges::any_of(before, [&](int2 old) {
            return old.FourSideDistanceTo(cell) <= 1;
        })) << cell.ToString();
    Frame(120);
    const auto grapes = field->GetContext()->Get<ColorCollectionGoal>();
    ASSERT_TRUE(grapes);
    EXPECT_EQ(grapes->collected, 0);
    // Only the three strawberries of the match score, and a destroyed mould.
    EXPECT_EQ(score->Value(),
              3 * 20 + (spread.after < static_cast<int>(spread.mould.size()) ? 30 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Clusters, Moulds,
    testing::Values(Spread{"OneBecomesTwo", {{0, 0}}, 2},
                    Spread{"TwoApartBecomeFour", {{0, 0}, {5, 0}}, 4},
                    Spread{"TouchingGrowByOne", {{0, 0}, {1, 0}}, 3},
                    Spread{"CornerTouchingAreTwoClusters", {{0, 0}, {1, 1}}, 4},
                    Spread{"WalledInStays", {{0, 0}}, 1, {{1, 0}, {0, 1}}},
                    // The match breaks the mould under it, and so no mould grows this turn.
                    Spread{"NoneAfterAMoveThatDestroyedOne", {{0, 0}, {1, 2}}, 1}),
    [](const testing::TestParamInfo<Spread>& info) { return info.param.name; });

class MouldTurns : public BoardGame {};

// The move that breaks a mould holds the rest back for that turn only.
TEST_F(MouldTurns, GrowAgainAfterTheMoveThatDestroyedOne) {
    Build(meadow, {.generators = false, .adjust = [](Level& level) {
                       Place(level, {{{0, 0}, "Mould"}, {{1, 2}, "Mould"}});
                   }});
    ASSERT_TRUE(Settle());
    Swipe({2, 3}, {3, 3});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(CellsOf<Virus>(*field), std::vector<int2>{int2(0, 0)});
    // Three grapes along the second row, none of them beside the mould.
    Swipe({2, 1}, {2, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 2);
    EXPECT_EQ(CellsOf<Virus>(*field).size(), 2U) << testing::PrintToString(Grid());
}

// A new mould is the catalogue's, whatever the mould beside it has come to hold.
TEST_F(MouldTurns, SpreadAsFreshCopiesOfTheCataloguesMould) {
    Build(meadow,
          {.generators = false, .adjust = [](Level& level) { Place(level, {{{0, 0}, "Mould"}}); }});
    ASSERT_TRUE(Settle());
    const auto first = InSlots<Virus>(*field);
    ASSERT_EQ(first.size(), 1U);
    const auto placed = first.front();
    placed->SetScoreReward(5);
    placed->eating = {};
    Swipe({2, 3}, {3, 3});
    ASSERT_TRUE(Settle());
    const auto catalogue = LevelContent::GetItem<Virus>("Mould");
    ASSERT_TRUE(catalogue);
    std::vector<std::shared_ptr<Virus>> grown;
    for (const auto& virus : InSlots<Virus>(*field))
        if (virus != placed)
            grown.push_back(virus);
    ASSERT_EQ(grown.size(), 1U) << testing::PrintToString(Grid());
    EXPECT_EQ(grown.front()->ScoreReward(), catalogue->ScoreReward());
    EXPECT_EQ(grown.front()->eating.radius, catalogue->eating.radius);
    EXPECT_EQ(grown.front()->eating.force, catalogue->eating.force);
    EXPECT_EQ(grown.front()->ID(), "Mould");
}

} // namespace
} // namespace KMatchThree::ObstacleTesting
