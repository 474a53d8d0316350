#include "base/serialization/serializator.h"
#include "engine/core/ordered_map.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/score.h"
#include "game/scripts/bombs_bonus.h"
#include "game/scripts/level_limitation.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

constexpr auto items =
    R"ks({type: KMatchThree.Core.BombsBonus, ID: Bonus, count: 8, bombs: {Bomb, Fruit},
    feedback: {type: Kovalt.LocalizedText, localized: 1, key: Bonus/feedback},
    explosion: {type: KMatchThree.Core.ExplosionParameters, radius: 1, force: 1}},
{type: KMatchThree.Core.BombsBonus, ID: Idle},
{type: KMatchThree.Core.LevelMovements, ID: Moves})ks";

// What one pass left behind, as the level's completion sees it when the pass has ended.
struct Pass {
    int movesLeft = 0;
    // The bombs that the bonus placed and has not set off yet.
    int scriptBombs = 0;
    // Space time that the pass took.
    float seconds = 0;
    bool complete = false;
};

struct BonusRun {
    bool completeAtStart = false;
    std::vector<Pass> passes;
    bool done = false;
};

int ScriptBombs(const LiveContext& board) {
    return board.Count<BombChipBase>(
        [](const BombChipBase& bomb) { return bomb.emitType == SlotContent::EmitType::Script; });
}

// Runs the bonus as the level's completion does: a pass at a time, each on a settled board and
// under an external task, asking whether it is complete before the first pass and after each.
Routine Completion(std::shared_ptr<BombsBonus> bonus, std::shared_ptr<LevelMovements> moves,
                   BonusRun* run) {
    bool complete = run->completeAtStart = bonus->IsComplete();
    // A bonus that never completes fails the test instead of hanging it.
    while (!complete && run->passes.size() < 30) {
        const auto gameplay = bonus->Gameplay();
        if (!gameplay)
            co_return;
        if (!std::dynamic_pointer_cast<WaitTask>(gameplay->GetCurrentTask())) {
            co_yield NextStep;
            continue;
        }
        const auto task = gameplay->NewExternalTask();
        co_yield task->WaitAccess();
        const float start = bonus->Time().AbsoluteTime();
        co_yield bonus->Logic();
        task->Dispose();
        complete = bonus->IsComplete();
        run->passes.push_back({moves->movesLeft, ScriptBombs(*bonus->Context()),
                               bonus->Time().AbsoluteTime() - start, complete});
        co_yield NextStep;
    }
    run->done = true;
}

// A won level with moves left: its goals are reached at the first settled board.
class BombsBonuses : public BoardGame {
protected:
    BombsBonuses() : BoardGame(items) {}

    // Moves below 2 are set directly, as a design cannot give them.
    void Build(const std::vector<std::string>& rows, int movesLeft, bool generators = true) {
        moves = Clone(LevelContent::GetItem<LevelMovements>("Moves"));
        auto count = std::make_shared<CountVariable>();
        count->value = movesLeft;
        moves->SetupVariable(count);
        if (movesLeft < 2)
            moves->movesLeft = movesLeft;
        space->AddItem(moves);
        BoardGame::Build(rows, {.generators = generators});
        gameplay->SetState(LevelGameplay::State::GoalsComplete, true);
        ASSERT_TRUE(FrameUntil([this] { return gameplay->IsLevelComplete(); }, 600));
    }

    // Adds a copy of the catalogue's bonus to the board and starts running it.
    void Start(std::string_view id = "Bonus") {
        bonus = Clone(LevelContent::GetItem<BombsBonus>(id));
        field->AddContent(bonus);
        space->coroutine.Run(Completion(bonus, moves, &run));
    }

    // Runs it to its end.
    void Complete(std::string_view id = "Bonus") {
        Start(id);
        Finish();
    }

    void Finish() {
        ASSERT_TRUE(FrameUntil([this] { return run.done; }, 3600)) << Report();
        ASSERT_TRUE(run.passes.empty() || run.passes.back().complete) << "it never completed";
        // The board comes to rest once the last explosion has settled.
        ASSERT_TRUE(FrameUntil(
            [this] {
                return std::dynamic_pointer_cast<WaitTask>(gameplay->GetCurrentTask()) &&
                       !gameplay->GetNextTask() &&
                       !MatchingPool::Get(*field->GetContext())->IsOpen();
            },
            600))
            << Report();
    }

    // Takes the last level away, for another in the same space.
    void Reset() {
        for (const std::shared_ptr<GameEntity>& entity :
             {std::shared_ptr<GameEntity>(field), std::shared_ptr<GameEntity>(moves),
              std::shared_ptr<GameEntity>(score)})
            if (entity)
                entity->Kill();
        run = {};
    }

    std::shared_ptr<BombChipBase> AddBomb(int2 cell, SlotContent::EmitType type) const {
        const auto bomb = Clone(LevelContent::GetItem<Bomb>("Bomb"));
        bomb->emitType = type;
        field->AddContent(bomb);
        At(cell)->AddContent(bomb);
        return bomb;
    }

    std::shared_ptr<LevelMovements> moves;
    std::shared_ptr<BombsBonus> bonus;
    BonusRun run;
};

const std::vector<std::string> orchard(6, "? ? ? ? ? ?");

TEST_F(BombsBonuses, TurnUpToTheirCountOfMovesIntoBombsInAPassAndSetThemAllOff) {
    Build(orchard, 12);
    OrderedMap<int2, ItemColorInfo> colours;
    for (const auto& [cell, slot] : field->GetSlots()->all)
        colours[cell] = ChipAt(cell)->ColorInfo();
    const int turns = gameplay->Turns();
    const int points = score->Value();

    Start();
    // A fruit is no bomb, so only the catalogue's bomb is placed.
    ASSERT_EQ(bonus->bombs.size(), 1);
    ASSERT_TRUE(FrameUntil([this] { return !run.passes.empty(); }, 600));
    // Each bomb keeps the colour of the chip that it replaced.
    for (const auto& [cell, slot] : field->GetSlots()->all)
        if (const auto bomb = std::dynamic_pointer_cast<Bomb>(slot->GetCurrentContent());
            bomb && bomb->emitType == SlotContent::EmitType::Script)
            EXPECT_EQ(bomb->ColorInfo(), colours[cell]) << cell.ToString();
    Finish();

    EXPECT_FALSE(run.completeAtStart);
    ASSERT_GE(run.passes.size(), 3);
    EXPECT_EQ(run.passes[0].movesLeft, 4);
    EXPECT_EQ(run.passes[0].scriptBombs, 8);
    // Eight waits of a tenth between the bombs and one before the first hit.
    EXPECT_GE(run.passes[0].seconds, .85f);
    EXPECT_EQ(run.passes[1].movesLeft, 0);
    EXPECT_EQ(run.passes[1].scriptBombs, 4);
    // From then on the passes only set off what the explosions made.
    for (std::size_t pass = 2; pass < run.passes.size(); ++pass)
        EXPECT_EQ(run.passes[pass].scriptBombs, 0) << pass;
    EXPECT_EQ(gameplay->Turns(), turns + 12);
    EXPECT_EQ(ScriptBombs(*field->GetContext()), 0);
    EXPECT_FALSE(field->GetContext()->Contains<BombChipBase>(
        [](const BombChipBase& bomb) { return BombsBonus::IsEligible(bomb); }));
    // Twelve bombs at the least went off and earned their explosions.
    EXPECT_GT(score->Value(), points + 12 * 60);
}

TEST_F(BombsBonuses, CountAMoveThatFindsNoPlainChipAndLeaveTheBombsOfTheDesignAndGenerators) {
    // Three fruit among crates, on a board that is never refilled, and two bombs out of reach of
    // the fruit's explosions.
    Build({"Y 1 1 1 1", //
           "1 1 1 1 b", //
           "R 1 1 1 1", //
           "1 1 1 1 r", //
           "G 1 1 1 1"},
          12, false);
    const auto generated = ChipAt({4, 1});
    ASSERT_TRUE(std::dynamic_pointer_cast<BombChipBase>(generated));
    generated->emitType = SlotContent::EmitType::Generated;
    const auto designed = ChipAt({4, 3});
    Complete();

    ASSERT_GE(run.passes.size(), 2);
    // Three bombs, and a fourth move that found no chip left for one.
    EXPECT_EQ(run.passes[0].movesLeft, 8);
    EXPECT_EQ(run.passes[0].scriptBombs, 3);
    // Then a move a pass, each finding none.
    EXPECT_EQ(run.passes[1].movesLeft, 7);
    EXPECT_EQ(moves->movesLeft, 0);
    EXPECT_TRUE(generated->IsAlive() && ChipAt({4, 1}) == generated);
    EXPECT_TRUE(designed->IsAlive() && ChipAt({4, 3}) == designed);
}

TEST_F(BombsBonuses, CompleteOnceNothingIsLeftToDo) {
    struct Case {
        std::string name;
        std::string bonus;
        int movesLeft;
        // A bomb of the bonus under a crate, which no pass can set off.
        bool hiddenBomb;
        bool completeAtStart;
        std::size_t passes;
    };
    for (const auto& [name, id, movesLeft, hiddenBomb, completeAtStart, passes] :
         {Case{"without bombs to place", "Idle", 12, false, true, 0},
          Case{"without moves or bombs", "Bonus", 0, false, true, 0},
          Case{"without moves, with a bomb out of reach", "Bonus", 0, true, false, 1},
          Case{"once the moves are used up, with a bomb out of reach", "Bonus", 2, true, false,
               2}}) {
        SCOPED_TRACE(name);
        Reset();
        Build({"1 1 1 1 1", //
               "1 R 1 1 1", //
               "1 1 1 1 1"},
              movesLeft, false);
        if (hiddenBomb)
            AddBomb({4, 0}, SlotContent::EmitType::Script);
        Complete(id);
        EXPECT_EQ(run.completeAtStart, completeAtStart);
        EXPECT_EQ(run.passes.size(), passes);
        EXPECT_EQ(moves->movesLeft, id == "Idle" ? movesLeft : 0);
    }
}

TEST_F(BombsBonuses, PlaceAPassInOneStepAndHitOneBombAStepInFastForward) {
    Build(orchard, 12);
    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    Complete();
    ASSERT_GE(run.passes.size(), 2);
    EXPECT_EQ(run.passes[0].scriptBombs, 8);
    EXPECT_LE(run.passes[0].seconds, delta * 3);
    EXPECT_EQ(moves->movesLeft, 0);
    EXPECT_EQ(ScriptBombs(*field->GetContext()), 0);
}

TEST_F(BombsBonuses, StoreTheirSettingsAfterThoseOfAContent) {
    const auto stored = LevelContent::GetItem<BombsBonus>("Bonus");
    const auto copy = Clone(stored);
    EXPECT_EQ(copy->count, 8);
    EXPECT_THAT(copy->bombIDs, ElementsAre("Bomb", "Fruit"));
    EXPECT_FLOAT_EQ(copy->explosion.radius, 1);
    EXPECT_EQ(copy->feedback.key, "Bonus/feedback");
    EXPECT_THAT(copy->GetLocalizationKeys(), ElementsAre("Bonus/feedback"));
    const std::string text = Serializator::ToTextData(*copy);
    std::vector<std::size_t> places;
    for (const char* const key :
         {"\"ID\"", "\"feedback\"", "\"count\"", "\"bombs\"", "\"explosion\""})
        places.push_back(text.find(key));
    EXPECT_TRUE(std::ranges::is_sorted(places) && places.back() != std::string::npos) << text;
    EXPECT_EQ(Clone(LevelContent::GetItem<BombsBonus>("Idle"))->count, 8);
}

} // namespace
} // namespace KMatchThree
