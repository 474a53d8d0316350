#include "framework/spaces/space.h"
#include "game/board/level_events.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/wait_nodes.h"
#include "script_probes.h"
#include "tests/support/board_game.h"
#include "tests/support/empty_level.h"

#include <gmock/gmock.h>

namespace KMatchThree::ScriptTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Its one move swaps the strawberry in the middle into the foot row.
const std::vector<std::string> oneMove = {
    "P O C W N", //
    "N A P O C", //
    "C W R A P", //
    "R R N W N", //
};

class WaitNodes : public BoardGame, protected HandScript {
protected:
    // A node of the class with a catcher on its output, in a script launched in the level space.
    template <class N>
    std::pair<std::shared_ptr<N>, std::shared_ptr<Catcher>> Waiting() {
        auto node = Add<N>();
        auto sink = CatcherAt(node->outputPort);
        node->context = space->GetContext();
        return {node, sink};
    }

    static void Trigger(ActionNode& node, const std::shared_ptr<Field>& board) {
        node.OnPortPushed(node.triggerPort, node.triggerPort,
                          board ? WithField(board) : Node::Values());
    }

    // The routines that script nodes run on the space's core, besides the space's own.
    std::size_t NodeRoutines() const { return space->coroutine.Count() - idle; }

    const std::size_t idle = space->coroutine.Count();
};

TEST_F(WaitNodes, AWaitForGoalsPushesOnceTheLevelIsComplete) {
    // Without goals, the level is won when its one move is made.
    const auto moves = GameEntity::New<LevelMovements>();
    moves->movesLeft = 1;
    space->AddItem(moves);
    Build(oneMove);
    const auto [node, sink] = Waiting<WaitGoalsReachedNode>();
    Trigger(*node, field);
    Frame(30);
    EXPECT_THAT(sink->pushes, IsEmpty());

    Swipe({2, 1}, {2, 0});
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(gameplay->IsLevelComplete());
    EXPECT_THAT(sink->Boards(), ElementsAre(field));
    // Once the level is complete, it pushes in its first step.
    Trigger(*node, field);
    EXPECT_THAT(sink->Boards(), ElementsAre(field, field));
}

TEST_F(WaitNodes, AWaitForTheTaskPushesWhenTheTurnLoopWaitsForThePlayer) {
    Build(oneMove, {.settle = false});
    const auto [node, sink] = Waiting<WaitTaskNode>();
    Trigger(*node, field);
    Frame(10);
    EXPECT_THAT(sink->pushes, IsEmpty()) << "the turn loop has not started";

    field->Start();
    ASSERT_TRUE(Settle());
    EXPECT_THAT(sink->Boards(), ElementsAre(field));
    // Already waiting: no move is needed.
    Trigger(*node, field);
    EXPECT_TRUE(FrameUntil([&] { return sink->pushes.size() == 2; }, 3));
    EXPECT_EQ(gameplay->Turns(), 0);
}

TEST_F(WaitNodes, AWaitForNoTurnsPushesWithoutAMove) {
    Build(oneMove);
    for (const int count : {0, -2}) {
        const auto [node, sink] = Waiting<WaitTurnNode>();
        node->turnsCount = count;
        Trigger(*node, field);
        EXPECT_TRUE(FrameUntil([&] { return sink->pushes.size() == 1; }, 3)) << count;
    }
    EXPECT_EQ(gameplay->Turns(), 0);
}

TEST_F(WaitNodes, AWaitForTurnsCountsTheSuccessfulMovesMadeAfterItsStart) {
    Build(oneMove);
    const auto [one, afterOne] = Waiting<WaitTurnNode>();
    const auto [two, afterTwo] = Waiting<WaitTurnNode>();
    two->turnsCount = 2;
    Trigger(*one, field);
    Trigger(*two, field);

    // Swapped back, as it makes no line.
    Swipe({0, 3}, {1, 3});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(gameplay->Turns(), 0);
    EXPECT_THAT(afterOne->pushes, IsEmpty());

    Swipe({2, 1}, {2, 0});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(gameplay->Turns(), 1);
    EXPECT_THAT(afterOne->Boards(), ElementsAre(field));
    EXPECT_THAT(afterTwo->pushes, IsEmpty());

    const auto moves =
        std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay)->FindMoves().ToList();
    ASSERT_FALSE(moves.empty());
    Swipe(moves.front().A, moves.front().B);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(gameplay->Turns(), 2);
    EXPECT_THAT(afterOne->pushes, testing::SizeIs(1));
    EXPECT_THAT(afterTwo->Boards(), ElementsAre(field));
}

// A level run may end, and kill its board, while its script still waits on it.
TEST_F(WaitNodes, EveryWaitEndsWithoutAPushOnceItsBoardIsGone) {
    const auto board = Field::Create(EmptyLevel("Swap", {3, 3}), space);
    const auto [goals, afterGoals] = Waiting<WaitGoalsReachedNode>();
    const auto [task, afterTask] = Waiting<WaitTaskNode>();
    const auto [turns, afterTurns] = Waiting<WaitTurnNode>();
    turns->turnsCount = 3;
    for (ActionNode* const node :
         {static_cast<ActionNode*>(goals.get()), static_cast<ActionNode*>(task.get()),
          static_cast<ActionNode*>(turns.get())}) {
        Trigger(*node, nullptr);
        Trigger(*node, board);
    }
    Frame(3);
    EXPECT_EQ(NodeRoutines(), 3) << "only those with a board wait";

    board->Kill();
    Frame(2);
    EXPECT_EQ(NodeRoutines(), 0);
    board->Events()->onMoveSuccess.Raise();
    Frame(2);
    EXPECT_THAT(afterGoals->pushes, IsEmpty());
    EXPECT_THAT(afterTask->pushes, IsEmpty());
    EXPECT_THAT(afterTurns->pushes, IsEmpty());
}

} // namespace
} // namespace KMatchThree::ScriptTesting
