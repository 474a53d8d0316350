/*
 * Plays swaps, double taps and mixes on a running turn loop and checks when the mode accepts,
 * undoes or refuses them. The tests build a board, often the quiet one with a changed row, start
 * the loop, call SwapByPlayer or tap, and step frames while the move plays out. The result is read
 * from the rows, the turn count, the swapping flag and the chips themselves. Walls belong to the
 * level and are set before Build, while mixes and the interaction layer are set on the built
 * board. As the quiet board has no ready match, a change in it comes from the tested input.
 */
#include "framework/routines/coroutine_core.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/slot_layers.h"
#include "game/gameplay/external_task.h"
#include "match_three_fixture.h"

#include <functional>

namespace KMatchThree::SwapTesting {
namespace {

using testing::ElementsAre;

// No match is ready, and the only moves are those of (0, 1).
const std::vector<std::string> quiet = {
    "30041", "24121", "21300", "42213", "10214",
};

// The quiet board with one row replaced.
std::vector<std::string> QuietWith(int row, std::string cells) {
    // The row is an index into the text, the top one first: 0 is y 4, and 2 is the middle row, y
    // 2. The shared board is copied, so one test cannot change it for another.
    auto rows = quiet;
    rows[static_cast<std::size_t>(row)] = std::move(cells);
    return rows;
}

// Lets the player touch every cell but one.
struct AllBut : SlotLayerBase {
    bool Contains(const Level& /*level*/, const SlotInfo& /*slot*/) const override { return true; }
    // Only this overload, which goes by coordinate, refuses a cell.
    bool Contains(const Level& /*level*/, int2 coordinate) const override {
        return coordinate != left;
    }

    int2 left;
};

using SwapRoutine = SwapBoard;

// The 1 at (3, 2) trades places with the 2 below it. Row y 1 turns from 01122 into 01112 and
// matches at the second slot, while the 2 that went up matches nothing and stays.
TEST_F(SwapRoutine, AcceptsASwapThatMatchesInItsSecondSlotCountsItAndKeepsBothChips) {
    Build({
        "01204",
        "34014",
        "01122",
        "42034",
    });
    Start();
    // Both chips are held by pointer, as their slots change and one of them is destroyed.
    const auto moved = ChipAt(3, 2);
    const auto other = ChipAt(3, 1);
    mode->SwapByPlayer(At(3, 2), At(3, 1));
    // The flag and the position lock are set within the call, before a frame has run.
    EXPECT_TRUE(mode->swapping);
    EXPECT_TRUE(moved->lockPosition);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    // The chip of the first slot passed comes first.
    EXPECT_THAT(mode->lastSwaped, ElementsAre(moved, other));
    EXPECT_FALSE(moved->lockPosition);
    EXPECT_FALSE(moved->IsAlive()) << "it made the line at the second slot";
    EXPECT_THAT(Rows(), ElementsAre("01204", "34024", "0...2", "42034"));
}

TEST_F(SwapRoutine, UndoesASwapWithoutAMatchAlongTheOtherSideOfTheArc) {
    Build(quiet);
    Start();
    // The two slots share a row, so the chip's height at rest is the straight line between them,
    // and any departure from it is the arc.
    const auto chip = ChipAt(2, 2);
    const float line = chip->Position().y;
    float highest = line;
    float lowest = line;
    mode->SwapByPlayer(At(2, 2), At(3, 2));
    // Both ways must be over within 30 frames, half a second; the flag is checked after the loop,
    // as the limit may have ended it.
    for (int frame = 0; frame < 30 && mode->swapping; ++frame) {
        Frame();
        highest = std::max(highest, chip->Position().y);
        lowest = std::min(lowest, chip->Position().y);
    }
    EXPECT_FALSE(mode->swapping);
    EXPECT_GT(highest - line, .1f) << "over the line on the way there";
    EXPECT_GT(line - lowest, .1f) << "under it on the way back";
    EXPECT_EQ(chip->Position(), At(2, 2)->Position());
    EXPECT_EQ(Rows(), quiet);
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_TRUE(mode->lastSwaped.empty());
}

TEST_F(SwapRoutine, RefusesSwapsThatCannotBeMade) {
    struct Case {
        const char* name;
        int2 a;
        int2 b;
        std::function<void()> setup;
    };
    // In the unlinked case only the link from (1, 0) back to (0, 0) is cut, so one missing
    // direction is enough to refuse. The swap over the edge passes a null second slot.
    const Case cases[] = {
        {"the same slot", {2, 2}, {2, 2}, {}},
        {"two cells apart", {2, 2}, {4, 2}, {}},
        {"diagonal neighbours", {2, 2}, {3, 3}, {}},
        {"into a block", {1, 4}, {2, 4}, {}},
        {"over the edge", {4, 2}, int2::Null, {}},
        {"touching but not linked",
         {0, 0},
         {1, 0},
         [this] { At(1, 0)->nearSlot[Side::Left].reset(); }},
        {"out of reach of the player",
         {0, 0},
         {1, 0},
         [this] {
             // The layer refuses the second slot and allows the first, so both ends of a swap have
             // to be within reach.
             auto layer = std::make_shared<AllBut>();
             layer->left = {1, 0};
             field->interactionLayer = layer;
         }},
        {"while another swap runs",
         {0, 0},
         {1, 0},
         [this] { mode->SwapByPlayer(At(2, 2), At(3, 2)); }},
    };
    // Puts a block at (2, 4), for the case that swaps into it.
    const auto rows = QuietWith(0, "30#41");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build(rows);
        Start();
        if (test.setup)
            test.setup();
        const auto chip = ChipAt(test.a.X(), test.a.Y());
        mode->SwapByPlayer(At(test.a.X(), test.a.Y()),
                           test.b.IsNull() ? nullptr : At(test.b.X(), test.b.Y()));
        // Steps up to 30 frames, so a swap that started late would show as well. The other swap of
        // the last case makes no match and is undone in that time, which is why the rows are
        // compared afterwards.
        EXPECT_EQ(DestinationOf(chip), int2::Null);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(mode->Turns(), 0);
    }
}

TEST_F(SwapRoutine, MatchesThroughAWallButSwapsNotAcrossIt) {
    // Build applies this to the level before it makes the board, so it has to be set first.
    design = [](Level& level) {
        auto walls = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("walls"));
        // On the left edge of (3, 0).
        walls->GetVariable<WallsVariable>()->orientations[{3, 0}] = OrientationLine::Horizontal;
        level.extensions.push_back(walls);
    };
    Build({"1201", "0010"});
    Start();
    const auto moves = mode->FindMoves().ToList();
    // The wall stands between (2, 0) and (3, 0). Exchanging those two would give 0001, a line of
    // three, but they cannot be swapped. What remains is (2, 0) with (2, 1), which gives 0000.
    ASSERT_EQ(moves.size(), 1) << "not the pair on both sides of the wall";
    EXPECT_EQ(moves[0].potencial, 4) << "the line of four runs through the wall";

    const auto walled = ChipAt(2, 0);
    mode->SwapByPlayer(At(2, 0), At(3, 0));
    EXPECT_EQ(DestinationOf(walled), int2::Null);
    // The 0 comes down and the 1 goes up: the bottom row matches as a whole, and the top row 1211
    // has no three in a row.
    mode->SwapByPlayer(At(2, 1), At(2, 0));
    ASSERT_TRUE(Settle());
    EXPECT_THAT(Rows(), ElementsAre("1211", "...."));
}

// The bomb has colour 9 and lines up with nothing, so the swap counts only if the bomb itself
// answers it.
TEST_F(SwapRoutine, FiresABombThatAnswersTheSwapInTheSlotItWasMovedTo) {
    struct Case {
        char bomb;
        bool fires;
    };
    for (const Case test : {Case{'S', true}, Case{'X', false}, Case{'D', false}}) {
        SCOPED_TRACE(test.bomb);
        Build(QuietWith(2, std::string("2") + test.bomb + "300"));
        Start();
        const auto bomb = ChipAt<Flare>(1, 2);
        // Declared before the subscription that writes to it, so it is destroyed after it.
        std::vector<std::vector<int2>> hits;
        const Subscription watch = field->Events()->onHit.Subscribe([&hits](HitContext& hit) {
            std::vector<int2> cells;
            for (const auto& slot : hit.Slots())
                cells.push_back(slot->coordinate);
            // Hits for other reasons, such as matching, are left out.
            if (hit.reason == HitReason::Player)
                hits.push_back(cells);
        });
        mode->SwapByPlayer(At(1, 2), At(2, 2));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(bomb->explosions, test.fires ? 1 : 0);
        EXPECT_EQ(mode->Turns(), test.fires ? 1 : 0);
        // The hit covers the bomb's new slot alone, not the one it came from.
        const std::vector<int2> bombSlot{int2(2, 2)};
        EXPECT_EQ(hits, test.fires ? std::vector<std::vector<int2>>{bombSlot}
                                   : std::vector<std::vector<int2>>());
        if (!test.fires)
            EXPECT_EQ(ChipAt(1, 2), bomb) << "swapped back";
    }
}

TEST_F(SwapRoutine, FiresABombThatAnswersADoubleTapAndCountsTheMove) {
    for (const char letter : {'D', 'S'}) {
        SCOPED_TRACE(letter);
        Build(QuietWith(2, std::string("213") + letter + "0"));
        Start();
        const auto bomb = ChipAt<Flare>(3, 2);
        Tap(3, 2);
        // One frame apart, the two taps are close enough to count as a double tap.
        Frame();
        Tap(3, 2);
        ASSERT_TRUE(Settle());
        const bool fires = letter == 'D';
        EXPECT_EQ(bomb->explosions, fires ? 1 : 0);
        EXPECT_EQ(bomb->IsAlive(), !fires);
        EXPECT_EQ(mode->Turns(), fires ? 1 : 0);
        EXPECT_EQ(mode->SelectedChip(), nullptr);
    }
}

TEST_F(SwapRoutine, MixesTwoChipsOfARecipeWhoseMixTheCatalogueHolds) {
    // The catalogue holds the first mix and not the second, so the same pair is tried with and
    // without a result.
    for (const std::string mix : {"blend", "none"}) {
        SCOPED_TRACE(mix);
        Build(QuietWith(2, "2XD00"));
        auto recipe = std::make_shared<ChipMixRecipe>();
        recipe->firstChip = "pop";
        recipe->secondChip = "dud";
        recipe->mix = mix;
        mode->mixes = {recipe};
        Start();
        // Read before the swap, as the mix must raise it by exactly one.
        const int matchDate = mode->matchDate;
        const auto chipA = ChipAt(1, 2);
        const auto chipB = ChipAt(2, 2);
        const Vector2 target = chipB->Position();
        mode->SwapByPlayer(At(1, 2), At(2, 2));
        // Two frames are enough for the first chip to have left its place, with the slide still
        // under way.
        Frame(2);
        if (mix == "none") {
            // The two are exchanged as any others, and come back as they make no match.
            ASSERT_TRUE(Settle());
            EXPECT_EQ(mode->Turns(), 0);
            EXPECT_EQ(ChipAt(1, 2), chipA);
            EXPECT_EQ(field->GetContext()->Get<Blend>(), nullptr);
            continue;
        }
        EXPECT_EQ(chipB->Position(), target) << "the second chip stays";
        EXPECT_GT(chipA->Position().x, At(1, 2)->Position().x) << "the first slides onto it";
        // Step by step, so that the mix is seen before the turn's matching takes it.
        while (mode->swapping)
            field->coroutine.Update(CoroutineCore::Loop::Update);
        const auto blend = field->GetContext()->Get<Blend>();
        ASSERT_TRUE(blend);
        // The chip of the second slot is passed as the centre, and the mix takes over its slot and
        // position.
        EXPECT_THAT(blend->prepared, ElementsAre(chipB, chipA));
        EXPECT_EQ(blend->slot.lock(), At(2, 2));
        EXPECT_EQ(blend->Position(), target);
        EXPECT_EQ(mode->Turns(), 1);
        EXPECT_EQ(mode->matchDate, matchDate + 1);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(chipA->IsAlive());
        EXPECT_FALSE(chipB->IsAlive());
    }
}

// Covers two spans in which the board is not open to input: a running swap, and the time from a
// counted move until the loop waits again.
TEST_F(SwapRoutine, RefusesInputAndExternalTasksFromTheStartOfASwapOrACountedMoveToTheNextWait) {
    Build(QuietWith(2, "213D0"));
    Start();
    const auto bomb = ChipAt<Flare>(3, 2);

    // A failing swap elsewhere: the double tap that lands during it is refused.
    mode->SwapByPlayer(At(0, 0), At(1, 0));
    // Fatal, because the refusals below mean something only while the swap runs; it is checked
    // again after the taps for the same reason.
    ASSERT_TRUE(mode->swapping);
    // Asked for in the middle of the swap, so it has to stay pending.
    const auto task = mode->NewExternalTask();
    Tap(3, 2);
    Frame();
    Tap(3, 2);
    mode->SwapByPlayer(At(2, 2), At(2, 3));
    Frame();
    ASSERT_TRUE(mode->swapping);
    EXPECT_EQ(task->GetState(), ExternalTask::State::None) << "the board is half swapped";
    EXPECT_EQ(mode->SelectedChip(), nullptr) << "the taps did nothing";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Rows(), QuietWith(2, "213D0"));

    // Granted once the swap is over.
    for (int frame = 0; frame < 10 && task->GetState() != ExternalTask::State::Started; ++frame)
        Frame();
    EXPECT_EQ(task->GetState(), ExternalTask::State::Started);
    // The loop comes back to waiting for the player once the task has been given up.
    task->Dispose();
    ASSERT_TRUE(Settle());

    // A move is counted, and the loop has not yet left the wait: neither a tap nor a swap acts.
    mode->OnNextTurn();
    Tap(3, 2);
    EXPECT_EQ(mode->SelectedChip(), nullptr);
    // This is a valid move of the quiet board: the 2 from (1, 1) would complete a column of three
    // at x 0. It can be refused only because a move has been counted.
    mode->SwapByPlayer(At(0, 1), At(1, 1));
    EXPECT_FALSE(mode->swapping);
    Frame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bomb->explosions, 0);
    // The one turn is that of the direct call; the refused taps and swaps added none.
    EXPECT_EQ(mode->Turns(), 1);
}

} // namespace
} // namespace KMatchThree::SwapTesting
