/*
 * Checks how script nodes pass pushes along: actions that run as routines, entry nodes that push
 * at launch, the node that waits for a board's start, and the text form of nodes and connections.
 * Most tests join a node by hand between a Catcher that serves as its source and another that
 * records what comes out. The script has to be launched before the pushes, since the launch gives
 * the nodes their context. Frames then move the routines on, and the catchers' records are
 * compared.
 */
#include "base/serialization/serializator.h"
#include "framework/nodes/basic_nodes.h"
#include "framework/routines/global_coroutine.h"
#include "framework/spaces/space.h"
#include "game/board/level_events.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/wait_nodes.h"
#include "script_probes.h"
#include "tests/support/board_game.h"
#include "tests/support/empty_level.h"

#include <gmock/gmock.h>

namespace KMatchThree::ScriptTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// BoardGame supplies the level space and the frames, HandScript the script and its nodes. IDs
// follow the order of adding, from 1, and the expected logs rely on that.
class ScriptNodes : public BoardGame, protected HandScript {
protected:
    // A board of the level space that is never built, and so never starts.
    std::shared_ptr<Field> Board() const {
        return Field::Create(EmptyLevel("Swap", {3, 3}), space);
    }

    // The routines that script nodes run on the space's core, besides the space's own.
    std::size_t NodeRoutines() const { return space->coroutine.Count() - idle; }

    // Taken while the fixture is constructed, after its base classes have set up the space and
    // before a test launches anything. A routine started later therefore counts as a node's.
    const std::size_t idle = space->coroutine.Count();
};

// The stepper is added second and so has ID 2, which is the number in its log entries. Each push
// gets a routine of its own, even while an earlier one is still waiting.
TEST_F(ScriptNodes, AnActionRunsItsFirstStepInThePushAndARoutineForEveryPush) {
    const auto source = Add<Catcher>();
    const auto action = Add<Stepper>();
    const auto sink = CatcherAt(action->outputPort);
    // Stored with the input first: a connection carries pushes either way.
    script->Connect(action->triggerPort, source->port);
    script->Launch(space->GetContext());
    const auto board = Board();

    source->Push(source->port, WithField(board));
    // No frame has passed yet, so this entry can only come from the push itself.
    EXPECT_THAT(*action->log, ElementsAre("start 2"));
    Frame();
    source->Push(source->port, WithField(board));
    EXPECT_EQ(NodeRoutines(), 2);
    // A stepper waits two steps. The first routine has one of them behind it and the second has
    // none, so three frames finish both, and each passes on the board it was given.
    Frame(3);
    EXPECT_THAT(*action->log, ElementsAre("start 2", "start 2", "end 2", "end 2"));
    EXPECT_THAT(sink->Boards(), ElementsAre(board, board));

    // A push into the output starts nothing.
    sink->Push(sink->port, WithField(board));
    // The count is back at 0 because both earlier routines have ended, and the push into the
    // output added none.
    EXPECT_EQ(NodeRoutines(), 0);
    EXPECT_EQ(action->log->size(), 4);
}

TEST_F(ScriptNodes, WithoutASpaceInItsContextAnActionRunsOnTheGlobalCore) {
    const auto action = Add<Stepper>();
    const auto sink = CatcherAt(action->outputPort);
    script->Launch(LiveContext::Create("Bare"));
    // The global core may hold other routines already, so the test compares with this number
    // instead of expecting 1.
    const std::size_t before = GlobalCoroutine::GetCore().Count();

    // The trigger port is pushed directly, without a source node or values. The routine must show
    // up on the global core and leave the space's count alone.
    action->OnPortPushed(action->triggerPort, action->triggerPort, {});
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), before + 1);
    EXPECT_EQ(NodeRoutines(), 0);
    Frame(3);
    EXPECT_EQ(sink->pushes.size(), 1);
}

TEST_F(ScriptNodes, ALaunchGivesEveryNodeTheContextBeforeTheFirstPushes) {
    std::vector<std::string> trace;
    Add<LogNode>();
    const auto first = Add<OnLaunchNode>();
    const auto probe = Add<Catcher>();
    const auto second = Add<LevelStartNode>();
    // A push is served depth first: what the first receiver pushes at once comes before the
    // second receiver.
    const auto a = CatcherAt(first->outputPort);
    const auto b = CatcherAt(first->outputPort);
    const auto c = CatcherAt(a->port);
    const auto afterSecond = CatcherAt(second->outputPort);
    // At this point the launch is still under way and the later nodes have not had their turn, so
    // a context found on all of them must have been given beforehand.
    a->onPush = [&](const Node::Values&) {
        trace.push_back("a");
        for (const auto& node : script->GetNodes<LevelScriptNode>())
            EXPECT_TRUE(node->context) << "node " << node->id << " has no context yet";
        // This port is joined both to c and to the entry node's output, so the push goes forward
        // and back.
        a->Push(a->port);
    };
    b->onPush = [&](const Node::Values&) { trace.push_back("b"); };
    c->onPush = [&](const Node::Values&) { trace.push_back("c"); };
    afterSecond->onPush = [&](const Node::Values& args) {
        trace.push_back(args.empty() ? "second" : "second with values");
    };
    probe->onLaunch = [&] { trace.push_back("probe"); };
    const auto context = LiveContext::Create("Level");

    script->Launch(context);
    // The nodes are launched in the order of adding: the first entry node, the probe, then the
    // second entry node. The first one's push is served in full, as a, c, b, before the probe's
    // turn. The plain "second" also shows that the level start node pushes no values.
    EXPECT_THAT(trace, ElementsAre("a", "c", "b", "probe", "second"));
    EXPECT_EQ(context->GetArgument<LevelScriptBase>(), script);
    // The entry node takes a's push back without a reaction, or a would be pushed for ever.
    EXPECT_THAT(a->pushes, ElementsAre(IsEmpty()));
}

TEST_F(ScriptNodes, AFieldStartNodeRegistersABoardOnceAndPushesItAtEveryStart) {
    const auto source = Add<Catcher>();
    const auto node = Add<OnFieldStartNode>();
    const auto sink = CatcherAt(node->outputPort);
    script->Connect(source->port, node->eventsPort);
    script->Launch(space->GetContext());
    const auto board = Board();
    const auto other = Board();
    const auto killed = Board();
    killed->Kill();

    source->Push(source->port, WithField(board));
    source->Push(source->port, WithField(board));
    // Neither a killed board nor a push without a board is registered.
    source->Push(source->port, WithField(killed));
    source->Push(source->port, {});
    // The board is found although another value stands before it.
    source->Push(source->port, {std::make_shared<int>(1), other});
    // Five pushes leave two registrations: board, sent twice but held once, and other.
    EXPECT_EQ(node->registeredField.size(), 2);
    // Pushed into its output, a board is not registered.
    sink->Push(sink->port, WithField(Board()));
    EXPECT_EQ(node->registeredField.size(), 2);
    EXPECT_THAT(sink->pushes, IsEmpty());

    // The events are raised by hand, so no board has to be built. The second raise for board shows
    // that a registration outlasts the first start, and a board registered twice would appear
    // twice for each raise.
    board->Events()->onLevelStart.Raise();
    other->Events()->onLevelStart.Raise();
    board->Events()->onLevelStart.Raise();
    killed->Events()->onLevelStart.Raise();
    EXPECT_THAT(sink->Boards(), ElementsAre(board, other, board));
}

TEST_F(ScriptNodes, AFieldStartNodePushesTheBoardAsItsTurnLoopStarts) {
    const auto source = Add<Catcher>();
    const auto node = Add<OnFieldStartNode>();
    const auto sink = CatcherAt(node->outputPort);
    script->Connect(source->port, node->eventsPort);
    // The board is built but not started, which leaves time to register it first.
    Build({"R G B", "G B R", "B R G"}, {.settle = false});
    script->Launch(space->GetContext());
    source->Push(source->port, WithField(field));
    // These frames show that registering a built board pushes nothing by itself; only the start
    // below does.
    Frame(2);
    EXPECT_THAT(sink->pushes, IsEmpty());

    field->Start();
    Frame(2);
    EXPECT_THAT(sink->Boards(), ElementsAre(field));
}

TEST_F(ScriptNodes, NodesAreStoredUnderTheirClassNamesAndTheTurnsUnderCount) {
    // A connection is written as (node ID, port)-(node ID, port). Either end may come first, as in
    // "(5, 1)-(3, 1)", which leads from the task node's output to the event node's input.
    const auto read = Serializator::FromTextData<LevelScriptBase>(R"ks({
        type: KMatchThree.Core.LevelScriptBase, id: "1",
        nodes: {{type: KMatchThree.Core.OnLaunchNode, ID: 1},
                {type: KMatchThree.Core.LevelStartNode, ID: 2},
                {type: KMatchThree.Core.OnFieldStartNode, ID: 3},
                {type: KMatchThree.Core.WaitGoalsReachedNode, ID: 4},
                {type: KMatchThree.Core.WaitTaskNode, ID: 5},
                {type: KMatchThree.Core.WaitTurnNode, ID: 6, count: 3}},
        connections: {"(1, 0)-(5, 0)", "(5, 1)-(3, 1)", "(6, 0)-(3, 0)", "(6, 7)-(4, 0)"}})ks");
    ASSERT_TRUE(read);
    const auto& nodes = read->GetNodes();
    ASSERT_EQ(nodes.size(), 6);
    // The nodes keep the order of the text, so the node with ID n stands at index n - 1.
    EXPECT_TRUE(std::dynamic_pointer_cast<OnLaunchNode>(nodes[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelStartNode>(nodes[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<OnFieldStartNode>(nodes[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<WaitGoalsReachedNode>(nodes[3]));
    EXPECT_TRUE(std::dynamic_pointer_cast<WaitTaskNode>(nodes[4]));
    const auto turns = std::dynamic_pointer_cast<WaitTurnNode>(nodes[5]);
    ASSERT_TRUE(turns);
    EXPECT_EQ(turns->turnsCount, 3);
    // The action's output is 1, the entry's and the event node's 0; port 7 does not exist.
    EXPECT_EQ(read->Connections().size(), 3);

    const auto written = Serializator::ToTextData(*read);
    // The text is compared with its own second writing, not with the literal above, which holds a
    // connection that reading has dropped.
    EXPECT_EQ(Serializator::ToTextData(*Serializator::FromTextData<LevelScriptBase>(written)),
              written);
    EXPECT_THAT(KeysOf(*turns), ElementsAre("type", "ID", "count"));
    // A node made without a record waits for one turn.
    EXPECT_EQ(WaitTurnNode().turnsCount, 1);
}

} // namespace
} // namespace KMatchThree::ScriptTesting
