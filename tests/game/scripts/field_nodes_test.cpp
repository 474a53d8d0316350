/*
 * Plays whole scripts and checks how nodes that act on a board fit in with its turn loop. For the
 * clear and destroy nodes, Run chains launch, build, the tested node and a catcher, so the board
 * travels along the connections and the catcher shows what was passed on and when. The debug
 * action needs no tested node and starts a ready-made script instead. Anything that changes how
 * the script starts, such as attentionPage, must be set before Run, which ends by playing it.
 */
#include "framework/debug/debug_messages.h"
#include "framework/debug/debug_panel.h"
#include "framework/pages/page.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "script_flow.h"

#include <gmock/gmock.h>

namespace KMatchThree::ScriptTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A script of a start, a build node, the node under test and a catcher of its output.
class FieldNodes : public ScriptFlow {
protected:
    template <class N>
    void Run() {
        auto script = Header(10);
        const auto begin = std::make_shared<OnLaunchNode>();
        const auto build = std::make_shared<BuildLevelNode>();
        const auto tested = std::make_shared<N>();
        const auto caught = std::make_shared<Catcher>();
        build->level = LevelWith(0);
        int id = 0;
        // The nodes get the ids 1 to 4 in the order of the list, each before it is added to the
        // script.
        for (const std::shared_ptr<Node>& node :
             std::initializer_list<std::shared_ptr<Node>>{begin, build, tested, caught}) {
            node->id = ++id;
            script->AddNode(node);
        }
        script->Connect(begin->outputPort, build->triggerPort);
        script->Connect(build->outputPort, tested->triggerPort);
        script->Connect(tested->outputPort, caught->port);
        script = Stored(script);
        // Looked up in the script that Stored returned, because that is the one played; the local
        // pointers belong to the script as it was before storing.
        builder = script->GetNodes<BuildLevelNode>().front();
        catcher = script->GetNodes<Catcher>().front();
        Play(script);
    }

    std::shared_ptr<BuildLevelNode> builder;
    std::shared_ptr<Catcher> catcher;
};

TEST_F(FieldNodes, TheClearNodeEmptiesTheBoardBetweenTurnsAndPassesItOnAsItRefills) {
    Run<ClearFieldNode>();
    // The build node passes the board on as its turn loop starts: the clear waits for a turn.
    ASSERT_TRUE(FrameUntil([this] { return gameplay && !gameplay->ExternalTasks().empty(); }, 240));
    // Weak pointers, so that the test itself does not keep the old chips alive and a destroyed
    // chip can be told from one still on the board.
    std::vector<std::weak_ptr<Chip>> first;
    for (const auto& chip : Chips())
        first.push_back(chip);
    ASSERT_EQ(first.size(), 25);

    ASSERT_TRUE(FrameUntil([this] { return !catcher->pushes.empty(); }, 600)) << Report();
    // Checked right after the frame of the push: the old chips have to be gone while the new ones
    // are still falling.
    EXPECT_TRUE(std::dynamic_pointer_cast<GravityTask>(gameplay->GetCurrentTask()))
        << "passed on only as the refill begins";
    EXPECT_THAT(catcher->Boards(), ElementsAre(field));
    for (const auto& chip : first)
        EXPECT_FALSE(Exists(chip.lock()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Chips().size(), 25);
    EXPECT_THAT(gameplay->ExternalTasks(), IsEmpty());
    EXPECT_EQ(catcher->pushes.size(), 1);
}

TEST_F(FieldNodes, TheBoardWaitsForThePageFieldAndTheDestroyNodeKillsItAndPassesOnNoBoard) {
    // Emptied so that the turn loop is held back until the test shows the page itself.
    attentionPage = {};
    Run<DestroyFieldNode>();
    Frame(120);
    ASSERT_TRUE(gameplay);
    EXPECT_FALSE(gameplay->GetCurrentTask()) << "no turn loop before the page is shown";
    EXPECT_THAT(catcher->pushes, IsEmpty());

    Page::Get("Field")->Show();
    ASSERT_TRUE(FrameUntil([this] { return !catcher->pushes.empty(); }, 120)) << Report();
    EXPECT_FALSE(field->IsAlive());
    ASSERT_EQ(catcher->pushes.size(), 1);
    // One push did arrive, but with nothing in it: the nodes behind are still triggered, only
    // without a board.
    EXPECT_THAT(catcher->pushes.front(), IsEmpty());
    Frame(10);
    EXPECT_FALSE(gameplay->GetCurrentTask()) << "a killed board starts no turn loop";

    // A loss reported when the board has gone already still shows its page.
    builder->OnLevelFail();
    Frame(10);
    EXPECT_EQ(Page::GetCurrent()->ID(), "LevelFailed");
}

TEST_F(FieldNodes, TheBuildNodesDebugActionHitsEveryChipBetweenTurns) {
    Start(Script(10, 0));
    std::vector<std::weak_ptr<Chip>> first;
    for (const auto& chip : Chips())
        first.push_back(chip);
    const auto entry = DebugPanel::GetEntry("Hit All Chips", "Gameplay");
    const auto action = std::dynamic_pointer_cast<DebugPanel::ActionMessage>(entry->message);
    ASSERT_TRUE(action);
    action->Run();
    ASSERT_TRUE(Settle());
    for (const auto& chip : first)
        EXPECT_FALSE(Exists(chip.lock()));
    // The board has refilled to 25, so the old chips were replaced and not merely removed.
    EXPECT_EQ(Chips().size(), 25);
    EXPECT_EQ(gameplay->Turns(), 0) << "no move is counted";
}

} // namespace
} // namespace KMatchThree::ScriptTesting
