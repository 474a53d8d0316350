/*
 * Plays the shipped tap mode on small boards and checks the turns, points, bombs, signs, mixes and
 * shuffles that follow. The Taps fixture fills a board with fruit that forms no group by itself,
 * so the groups in play are the ones a test marks. Recipes and bomb rules are written into the
 * catalogue and have to be there before Build makes the board. After that a test taps, lets the
 * board settle and compares turns, score and grid. Two parameterised suites cover which groups
 * leave a bomb and which boards without a move can be saved by a shuffle.
 */
#include "engine/drawing/sprite.h"
#include "framework/bodies/asset_manager.h"
#include "game/board/content_info.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/game_module.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_click_gameplay.h"
#include "game/gameplay/score.h"
#include "game/presentation/content_overlay.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>

namespace KMatchThree {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A mix that keeps its two chips for ten steps, and takes note of them.
struct Brew : ChipMix {
    Routine Logic() override { return Steeping(); }
    // Each co_yield gives control back for one step, so the mix lasts long enough for a test to
    // look at it and at the task that waits for it.
    Routine Steeping() {
        for (int step = 0; step < steps; ++step)
            co_yield NextStep;
    }
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override {
        // The order is part of what is tested: the centre chip comes first, and the mix test
        // expects the tapped bomb there and its partner second.
        prepared = {centerChip, secondChip};
    }

    static constexpr int steps = 10;
    std::vector<std::shared_ptr<Chip>> prepared;
};

// The shipped tap mode on boards whose cells the test names; the rest is filled with fruit of which
// no two of a kind touch.
class Taps : public BoardGame {
protected:
    // The catalogue entry finds its type by the name Test.Brew, so the callback must register the
    // class under exactly that name.
    Taps()
        : BoardGame("{type: Test.Brew, ID: Brew}",
                    [] { GameModule().AddClass<Brew, ChipMix>("Test.Brew"); }) {}

    // Hides the base method and adds what the tests share: the gameplay cast to the tap mode, the
    // count of failed shuffles and a settled board. A board without a move has already been
    // shuffled or lost when this returns, so a test that relies on its cells must mark a group or
    // give its bomb a recipe.
    void Build(const std::vector<std::string>& rows) {
        BoardGame::Build(rows, {.gameplay = "Tap", .generators = false});
        mode = std::dynamic_pointer_cast<MatchClickGameplay>(gameplay);
        ASSERT_TRUE(mode);
        shuffleFailed = field->Events()->onShuffleIsNotPossible.Subscribe([this] { ++failures; });
        ASSERT_TRUE(Settle());
    }

    // Rows of the given size with the marked cells set, top row first.
    static std::vector<std::string> Board(int width, int height,
                                          const std::vector<std::pair<int2, char>>& cells) {
        // A step to the right moves the index by 1 and a step up by 2, neither a multiple of 6, so
        // touching cells always differ. Row 0 reads P O C W N A and row 1 reads C W N A P O. R and
        // B are missing from the filler, which keeps marked groups from growing into it.
        constexpr std::string_view filler = "POCWNA";
        std::vector<std::string> rows(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rows[static_cast<std::size_t>(height - 1 - y)] +=
                    filler[static_cast<std::size_t>((x + 2 * y) % 6)];
        // Cells count y from the foot row while the strings start at the top: with five rows, {4,
        // 4} lands in rows[0] and {4, 0} in rows[4]. Marks overwrite the filler, and of two marks
        // on one cell the later wins.
        for (const auto& [cell, value] : cells)
            rows[static_cast<std::size_t>(height - 1 - cell.Y())]
                [static_cast<std::size_t>(cell.X())] = value;
        return rows;
    }

    // Gives the catalogue's tap mode a recipe, for the boards built after it.
    static void Recipe(const std::string& first, const std::string& second) {
        // The tests name the pair both ways round, Fruit with Bomb and Bomb with Fruit, and expect
        // the bomb to mix in either order.
        auto recipe = std::make_shared<ChipMixRecipe>();
        recipe->firstChip = first;
        recipe->secondChip = second;
        recipe->mix = "Brew";
        LevelContent::GetItem<MatchClickGameplay>("Tap")->mixes.push_back(std::move(recipe));
    }

    std::vector<int2> BombCells() const {
        std::vector<int2> cells;
        for (const auto& [cell, slot] : field->GetSlots()->all)
            if (slot->GetContent<BombChipBase>())
                cells.push_back(cell);
        return cells;
    }

    // The cells whose chip shows an overlay, in the board's order.
    std::vector<int2> Overlaid() const {
        std::vector<int2> cells;
        for (const auto& [cell, slot] : field->GetSlots()->all) {
            // A slot without a simple chip, a chip without a body and a body without the component
            // are all passed over as showing nothing.
            const auto chip = slot->GetContent<SimpleChip>();
            const auto body = chip ? chip->Body().ToHandle() : nullptr;
            // Inactive objects are searched too, so what decides is whether the component holds an
            // overlay, not whether its object is switched on.
            const auto overlay =
                body ? body->Object().GetComponentInChildren<ContentOverlay>(Inactive::Include)
                     : nullptr;
            if (overlay && overlay->Overlay())
                cells.push_back(cell);
        }
        return cells;
    }

    std::shared_ptr<MatchClickGameplay> mode;
    Subscription shuffleFailed;
    // Raised by the subscription made with the board, so it also counts a shuffle that fails while
    // the board first settles.
    int failures = 0;
};

// A group on the foot row, the cell that is tapped, and what the tap leaves.
struct Group {
    std::string name;
    std::vector<std::pair<int2, char>> cells;
    int2 tap;
    // 0 for a tap that does nothing, which must then leave the score and the grid alone as well.
    int turns;
    // The cells that hold a bomb once the board has settled; empty when the group pops without
    // leaving one.
    std::vector<int2> bombs;
    // The count and the least vertical and horizontal spans of the bomb's one rule; without one,
    // five on two rows and two columns at least.
    std::optional<std::array<int, 3>> rule;
};

class TappedGroups : public Taps, public testing::WithParamInterface<Group> {};

// Gives the mode a single bomb rule, taps one cell and checks the turn, the points, the bomb's
// cell and its colour.
TEST_P(TappedGroups, AreHitWholeForOneMoveAndLeaveABombWhenTheyAreWideAndTall) {
    const Group& group = GetParam();
    // A pair far away keeps a board with no other group from being shuffled.
    auto cells = group.cells;
    cells.insert(cells.end(), {{{4, 4}, 'B'}, {{5, 4}, 'B'}});
    // The order is count, vertical span, horizontal span. A span is the distance between the
    // outermost cells, so 1 means two rows or columns and 0 asks for nothing.
    const std::array<int, 3> rule = group.rule.value_or(std::array{5, 1, 1});
    auto combination = std::make_shared<MatchClickGameplay::Combination>();
    combination->bomb = "Bomb";
    combination->count = rule[0];
    combination->vertCount = rule[1];
    combination->horizCount = rule[2];
    // Replaces the whole list of rules, so no other rule can answer for the group. It has to
    // happen before Build, as the board takes its mode from the catalogue.
    LevelContent::GetItem<MatchClickGameplay>("Tap")->combinations = {combination};
    Build(Board(6, 5, cells));
    // Read after the board has settled, so a difference later on can only come from the tap.
    const std::vector<std::string> before = Grid();
    Tap(group.tap);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), group.turns);
    // Each chip of the group is worth 20: a pair gives 40 and a group of five gives 100, whether
    // or not a bomb is left.
    EXPECT_EQ(score->Value(), group.turns > 0 ? 20 * static_cast<int>(group.cells.size()) : 0);
    EXPECT_EQ(announcedPoints, score->Value());
    EXPECT_EQ(BombCells(), group.bombs) << testing::PrintToString(Grid());
    if (group.turns == 0)
        EXPECT_EQ(Grid(), before);
    for (const int2 cell : group.bombs)
        EXPECT_EQ(ColourAt(cell), 0) << "the bomb takes the group's colour";
}

// LOfFive reaches over rows 0 to 2 and columns 0 to 2, spans of 2 and 2, and passes the default 5,
// 1, 1. RowForARowRule spans four columns where three are asked for. SquareOfFourForFive has spans
// of 1 and 1, which would do, but only four chips. The names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Play, TappedGroups,
    testing::Values(
        Group{"LoneChip", {{{2, 0}, 'R'}}, {2, 0}, 0, {}},
        Group{"Pair", {{{2, 0}, 'R'}, {{3, 0}, 'R'}}, {3, 0}, 1, {}},
        // Five in a row span a single row: no bomb.
        Group{"LineOfFive",
              {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{2, 0}, 'R'}, {{3, 0}, 'R'}, {{4, 0}, 'R'}},
              {4, 0},
              1,
              {}},
        Group{"LOfFive",
              {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{2, 0}, 'R'}, {{0, 1}, 'R'}, {{0, 2}, 'R'}},
              {2, 0},
              1,
              {{2, 0}}},
        // Each chip is compared with the one it was reached from.
        Group{"Snake",
              {{{0, 0}, 'R'}, {{0, 1}, 'R'}, {{1, 1}, 'R'}, {{1, 2}, 'R'}, {{2, 2}, 'R'}},
              {0, 0},
              1,
              {{0, 0}}},
        // A rule whose horizontal span is the larger takes rows, and only rows.
        Group{"RowForARowRule",
              {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{2, 0}, 'R'}, {{3, 0}, 'R'}, {{4, 0}, 'R'}},
              {2, 0},
              1,
              {{2, 0}},
              std::array{5, 0, 3}},
        Group{"ColumnForARowRule",
              {{{0, 0}, 'R'}, {{0, 1}, 'R'}, {{0, 2}, 'R'}, {{0, 3}, 'R'}, {{0, 4}, 'R'}},
              {0, 0},
              1,
              {},
              std::array{5, 0, 3}},
        Group{"ColumnForAColumnRule",
              {{{0, 0}, 'R'}, {{0, 1}, 'R'}, {{0, 2}, 'R'}, {{0, 3}, 'R'}, {{0, 4}, 'R'}},
              {0, 0},
              1,
              {{0, 0}},
              std::array{5, 3, 0}},
        Group{"SquareOfFourForFive",
              {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{0, 1}, 'R'}, {{1, 1}, 'R'}},
              {0, 0},
              1,
              {},
              std::array{5, 1, 1}}),
    [](const testing::TestParamInfo<Group>& info) { return info.param.name; });

TEST_F(Taps, GatherTheGroupIntoTheTappedCellBeforeItPops) {
    Build(Board(6, 5, {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{2, 0}, 'R'}, {{0, 1}, 'R'}, {{0, 2}, 'R'}}));
    // The chip is held here so that it can still be asked whether it is alive after it has left
    // the board.
    const auto far = ChipAt({0, 2});
    const Vector2 target = At({2, 0})->Position();
    const auto distance = [&] {
        const Vector2 offset = far->Position() - target;
        return std::sqrt(offset.x * offset.x + offset.y * offset.y);
    };
    // The chip starts two columns and two rows away, about 2.8 cells, so it has to come within
    // about 1.4 cells of the target to pass.
    const float start = distance();
    float nearest = start;
    Tap({2, 0});
    // The distance is sampled only while the chip lives, so where a popped chip ends up cannot
    // count as its approach.
    for (int frame = 0; frame < 20 && far->IsAlive(); ++frame) {
        nearest = std::min(nearest, distance());
        Frame();
    }
    EXPECT_LT(nearest, start / 2) << "the far chip flew towards the tapped one";
    ASSERT_TRUE(Settle());
    EXPECT_THAT(BombCells(), ElementsAre(int2(2, 0)));
}

TEST_F(Taps, ShowTheBombOfAGroupOverItsChipsOnlyWhileTheLoopWaits) {
    // The expected sprite is looked up through the bomb's own catalogue entry, so the test follows
    // the entry if its overlay changes.
    const auto sign =
        AssetManager::GetAsset<Sprite>(LevelContent::GetItem<BombChipBase>("LineDown")->overlayID);
    ASSERT_TRUE(sign) << "five on as many rows as columns make a line bomb that fires down";
    Build(Board(6, 5,
                {{{0, 0}, 'R'},
                 {{1, 0}, 'R'},
                 {{2, 0}, 'R'},
                 {{0, 1}, 'R'},
                 {{0, 2}, 'R'},
                 {{4, 3}, 'B'},
                 {{5, 3}, 'B'}}));
    const std::vector<int2> group = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
    EXPECT_THAT(Overlaid(), testing::UnorderedElementsAreArray(group))
        << "the pair makes no bomb, and shows none";
    EXPECT_EQ(ChipAt({0, 0})
                  ->Body()
                  .ToHandle()
                  ->Object()
                  .GetComponentInChildren<ContentOverlay>(Inactive::Include)
                  ->Overlay(),
              sign);

    // The pair lies above and to the right of the group, so popping it starts a matching without
    // moving any chip of the L.
    Tap({4, 3});
    EXPECT_THAT(Overlaid(), IsEmpty()) << "gone as the matching began";
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Overlaid(), testing::UnorderedElementsAreArray(group)) << "back for the next wait";
}

TEST_F(Taps, MixATappedBombWithTheFirstNeighbourOfItsRecipeAndWaitForTheMix) {
    Recipe("Fruit", "Bomb");
    // The board has no group, but with the recipe the bomb counts as a move, so settling does not
    // shuffle it away from {2, 2}.
    Build(Board(6, 5, {{{2, 2}, 'r'}}));
    const auto bomb = ChipAt({2, 2});
    const auto right = ChipAt({3, 2});
    // Taken before the tap, because the chip's position changes as it slides.
    const Vector2 from = right->Position();
    Tap({2, 2});
    EXPECT_EQ(mode->Turns(), 1) << "counted before the slide";
    EXPECT_TRUE(bomb->IsAlive()) << "a bomb that mixes does not explode";
    // Stays null until the mix has been put into the field's context, which makes it the signal
    // that the slide is over.
    const auto brew = [this] { return field->GetContext()->Get<Brew>(); };
    float slid = 0;
    ASSERT_TRUE(FrameUntil(
        [&] {
            // Keeps the largest shift to the left seen in any frame, including the one in which
            // the mix appears. The full way is one cell, and nine tenths of it is enough.
            slid = std::max(slid, from.x - right->Position().x);
            return brew() != nullptr;
        },
        30));
    EXPECT_GT(slid, .9f * (from.x - bomb->Position().x))
        << "the right-hand chip slid onto the bomb";
    EXPECT_THAT(brew()->prepared, ElementsAre(bomb, right));
    EXPECT_EQ(brew()->slot.lock(), At({2, 2}));
    // The mix still has steps left here, and the matching task must not hand over to the next one
    // before they are done.
    EXPECT_TRUE(mode->GetCurrentTask() && mode->GetCurrentTask()->ToString() == "MatchingTask");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_FALSE(right->IsAlive());
    // Still 1: the tap was counted before the slide, and the end of the mix must not count it
    // again.
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_THAT(BombCells(), IsEmpty());
}

TEST_F(Taps, HitAColouredBombWithItsGroupWhenNoRecipeFitsAndGatherToTheNearestPlainChip) {
    Build(Board(6, 5, {{{2, 2}, 'r'}, {{3, 2}, 'R'}, {{4, 2}, 'R'}}));
    const auto bomb = ChipAt({2, 2});
    Tap({2, 2});
    // The slot is noted during the frames because the mode need not hold it any more once the
    // board has settled; the last one seen is kept.
    std::shared_ptr<Slot> gathering;
    ASSERT_TRUE(FrameUntil(
        [&] {
            if (mode->matchingSlot)
                gathering = mode->matchingSlot;
            return IsSettled();
        },
        600));
    // The tap was on the bomb at {2, 2}, yet the group gathers one cell to the right, at the plain
    // chip next to it.
    EXPECT_EQ(gathering, At({3, 2}));
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_EQ(mode->Turns(), 1);
}

// A board with no group, the cells whose chip a crate covers, whether the recipe is on, and whether
// the level is lost.
struct Stuck {
    std::string name;
    std::vector<std::string> rows;
    std::vector<int2> crates;
    bool recipe;
    bool lost;
};

class StuckBoards : public Taps, public testing::WithParamInterface<Stuck> {};

TEST_P(StuckBoards, AreShuffledIntoAGroupOrLost) {
    const Stuck& stuck = GetParam();
    if (stuck.recipe)
        Recipe("Bomb", "Fruit");
    // Runs on the level's description before the board is made, and lays a crate over the content
    // of each listed cell.
    const auto cover = [&stuck](Level& level) {
        const auto crate = LevelContent::GetItem<LevelContent>("Crate");
        for (const auto& slot : level.slots)
            if (std::ranges::find(stuck.crates, slot->coordinate) != stuck.crates.end())
                slot->AddContent(std::make_shared<ContentInfo>(crate));
    };
    // Calls the base method directly because the fixture's own Build takes no adjustment; the cast
    // and the subscription are therefore repeated here. Settling is what lets the mode shuffle the
    // board or give it up.
    BoardGame::Build(stuck.rows, {.gameplay = "Tap", .generators = false, .adjust = cover});
    mode = std::dynamic_pointer_cast<MatchClickGameplay>(gameplay);
    ASSERT_TRUE(mode);
    shuffleFailed = field->Events()->onShuffleIsNotPossible.Subscribe([this] { ++failures; });
    ASSERT_TRUE(Settle());
    // The rows as the grid reads them back: a crate shows its one layer.
    std::vector<std::string> before = stuck.rows;
    // The rows have a space between cells, so column x is at character 2x. For {1, 2} on three
    // rows that is character 2 of the first string.
    for (const int2 cell : stuck.crates)
        before[before.size() - 1 - static_cast<std::size_t>(cell.Y())]
              [2 * static_cast<std::size_t>(cell.X())] = '1';
    EXPECT_EQ(mode->IsLevelFailed(), stuck.lost);
    // The failure must be announced exactly once for a lost board, and not at all for one that was
    // saved.
    EXPECT_EQ(failures, stuck.lost ? 1 : 0);
    // A bomb that mixes is a move, and its board is left as it is.
    EXPECT_EQ(Grid() != before, !stuck.lost && !stuck.recipe)
        << "a failed shuffle puts every chip back";
    if (!stuck.lost)
        EXPECT_TRUE(mode->IsThereAnyPotentialTurns());
    EXPECT_FALSE(mode->IsThereAnySolutions());
}

// Checkered has five R and four B, so some order brings equals together. AllDifferent has nine
// kinds on nine cells, so none does. PairUnderACrate loses one of its two R to the crate, which
// leaves a single free one. BombBesideCrates covers all four neighbours of the bomb at {1, 1}, so
// the recipe finds no partner.
INSTANTIATE_TEST_SUITE_P(
    Play, StuckBoards,
    testing::Values(Stuck{"Checkered", {"R B R", "B R B", "R B R"}, {}, false, false},
                    Stuck{"AllDifferent", {"R B G", "Y P O", "C W N"}, {}, false, true},
                    // A chip under a crate cannot be tapped, whatever its colour.
                    Stuck{"PairUnderACrate", {"R R G", "Y P O", "C W N"}, {{1, 2}}, false, true},
                    // A bomb alone is no move, unless it mixes.
                    Stuck{"LoneBomb", {"R B G", "Y p O", "C W N"}, {}, false, true},
                    Stuck{"LoneBombWithARecipe", {"R B G", "Y p O", "C W N"}, {}, true, false},
                    Stuck{"BombBesideCrates",
                          {"R B G", "Y p O", "C W N"},
                          {{1, 2}, {0, 1}, {2, 1}, {1, 0}},
                          true,
                          true}),
    [](const testing::TestParamInfo<Stuck>& info) { return info.param.name; });

TEST_F(Taps, ReleasingOffTheBoardLeavesNothingForALaterMatchingTask) {
    Build(Board(6, 5, {{{0, 0}, 'R'}, {{1, 0}, 'R'}}));
    const std::vector<std::string> before = Grid();
    // The finger goes down on a chip of the pair and comes up below the foot row, where there is
    // no cell.
    SwipeBy({0, 0}, {0, -1.5f});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 0);

    // As a booster would, with the finger long gone.
    mode->NextTask<MatchingTask>();
    // The task runs with no tap behind it. Had the earlier press been remembered, the pair would
    // pop here and count as a turn.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_EQ(Grid(), before);

    // The same pair still answers a proper tap, so the released press has not blocked it: two
    // chips at 20 make 40.
    Tap({0, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_EQ(score->Value(), 40);
}

TEST_F(Taps, AnswerOnlyInTheInteractionLayerWhileOneIsSet) {
    Build(Board(6, 5, {{{0, 0}, 'R'}, {{1, 0}, 'R'}, {{4, 4}, 'B'}, {{5, 4}, 'B'}}));
    // The layer holds the single cell {4, 4}; its partner at {5, 4} stays outside on purpose.
    auto layer = std::make_shared<SlotLayer>();
    for (const auto& slot : field->GetLevel().slots)
        if (slot->coordinate == int2(4, 4))
            layer->SetSelection({slot});
    field->interactionLayer = layer;
    const std::vector<std::string> before = Grid();
    Tap({0, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_EQ(Grid(), before);

    // The tapped slot must be in the layer; the group it pops need not be.
    Tap({4, 4});
    // A score of 40 shows that both chips popped, including the one outside the layer.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_EQ(score->Value(), 40);
}

} // namespace
} // namespace KMatchThree
