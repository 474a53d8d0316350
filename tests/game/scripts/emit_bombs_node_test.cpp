/*
 * Triggers an EmitBombsNode directly, without a script, on a five by five board and checks which
 * chips become bombs, when the node pushes and how it shares the board with the turn loop. The
 * board is built before the node, which takes its context from the current space and is triggered
 * with the current field. The trigger only starts the work: frames must run before bombs appear
 * and the catcher in sink receives the field. Run wraps these steps for nodes expected to push.
 */
#include "../play/hammer.h"
#include "base/utilities/k_random.h"
#include "engine/core/ordered_map.h"
#include "framework/spaces/space.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/slot_modifier.h"
#include "game/gameplay/gameplay_task.h"
#include "game/gameplay/level_gameplay.h"
#include "game/scripts/emit_bombs_node.h"
#include "script_probes.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <set>

namespace KMatchThree::ScriptTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto tagItem = "{type: KMatchThree.Core.SlotTag, ID: Tag}";

// No match and no bomb, played by taps. The slots of the middle row are tagged "gift", (0, 0)
// "other".
const std::vector<std::string> rows = {
    "R B G Y P", //
    "O W N A C", //
    "G Y P R B", //
    "C A N W O", //
    "P R B G Y", //
};

// The cell must be among the level's slots, since the iterator found is used as it is.
void Tag(Level& level, int2 cell, const std::string& words) {
    const auto slot = std::ranges::find(level.slots, cell, &SlotInfo::coordinate);
    auto design = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("Tag"));
    design->GetVariable<TagsVariable>()->tags = words;
    (*slot)->AddContent(design);
}

// A sixth slot has a different word, so a node that took tagged slots without comparing the word
// could leave a bomb outside row 2.
void Tagged(Level& level) {
    for (int x = 0; x < 5; ++x)
        Tag(level, {x, 2}, "gift");
    Tag(level, {0, 0}, "other");
}

class EmitBombsNodes : public BoardGame, protected HandScript {
protected:
    EmitBombsNodes()
        : BoardGame(std::string(PlayTesting::Hammer::item) + "," + tagItem,
                    [] { PlayTesting::Hammer::Register(); }) {}

    void BuildTagged() {
        Build(rows, {.gameplay = "Hammer", .adjust = Tagged});
        // Subscribed after the build, because the events belong to the field it makes. A second
        // build replaces the subscription but keeps the names already in started.
        tasks = field->Events()->onStartTask.Subscribe(
            [this](LevelGameplayTask& task) { started.push_back(task.ToString()); });
    }

    // Call it after the build. It also replaces sink, so the pushes a test reads are those of the
    // node made last.
    std::shared_ptr<EmitBombsNode> Node(int count, std::string tag,
                                        std::vector<std::string> bombs = {"Bomb"}) {
        auto node = Add<EmitBombsNode>();
        node->count = count;
        node->slotTag = std::move(tag);
        node->bombIDs = std::move(bombs);
        node->context = space->GetContext();
        sink = CatcherAt(node->outputPort);
        return node;
    }

    void Trigger(ActionNode& node) {
        node.OnPortPushed(node.triggerPort, node.triggerPort, WithField(field));
    }

    // The bombs on the board by cell.
    OrderedMap<int2, std::shared_ptr<BombChipBase>> Bombs() const {
        OrderedMap<int2, std::shared_ptr<BombChipBase>> bombs;
        for (const auto& [cell, slot] : field->GetSlots()->all)
            if (auto bomb = std::dynamic_pointer_cast<BombChipBase>(slot->GetCurrentContent()))
                bombs[cell] = std::move(bomb);
        return bombs;
    }

    // Triggers the node and frames until it has pushed, noting the kinds of the bombs in the
    // order in which they appear.
    std::vector<std::string> Run(ActionNode& node) {
        std::vector<std::string> kinds;
        OrderedMap<int2, std::shared_ptr<BombChipBase>> seen;
        Trigger(node);
        // The board is looked at before each frame, and a cell already in seen is skipped, so a
        // bomb that stays for many frames is noted once.
        for (int frame = 0; frame < 600 && sink->pushes.empty(); ++frame) {
            for (const auto& [cell, bomb] : Bombs())
                if (!seen.contains(cell)) {
                    seen[cell] = bomb;
                    kinds.push_back(bomb->ID());
                }
            Frame();
        }
        EXPECT_THAT(sink->Boards(), ElementsAre(field));
        return kinds;
    }

    std::shared_ptr<Catcher> sink;
    Subscription tasks;
    std::vector<std::string> started;
};

TEST_F(EmitBombsNodes, TurnsTaggedPlainChipsIntoBombsOfTheirColourAndThenMatches) {
    BuildTagged();
    // A chip of the level's own design is no plain chip.
    const auto special = field->GetSlots()->all.at({1, 2})->GetContent<Chip>();
    special->storageElementFlags = {};
    OrderedMap<int2, ItemColorInfo> colours;
    for (const auto& [cell, slot] : field->GetSlots()->all)
        colours[cell] = slot->GetCurrentColor();

    // Nine is more than the row can give: five tagged slots less the one with the special chip
    // leave four, and the node still has to push.
    const auto node = Node(9, "gift");
    std::size_t before = 0;
    // Counts the tasks started up to the push, so started[before] is the first one after it: with
    // three started by then, index 3.
    sink->onPush = [&](const auto&) { before = started.size(); };
    const auto kinds = Run(*node);
    const auto bombs = Bombs();
    EXPECT_EQ(kinds.size(), 4u);
    ASSERT_EQ(bombs.size(), 4u);
    EXPECT_EQ(field->GetSlots()->all.at({1, 2})->GetCurrentContent(), special);
    for (const auto& [cell, bomb] : bombs) {
        EXPECT_EQ(cell.Y(), 2) << cell.ToString();
        EXPECT_EQ(bomb->emitType, SlotContent::EmitType::Script);
        EXPECT_EQ(bomb->LocalPosition(), Vector2());
        EXPECT_EQ(std::dynamic_pointer_cast<IColored>(bomb)->ColorInfo(), colours[cell])
            << cell.ToString();
    }
    // The bombs are settled by a match before the player moves again.
    ASSERT_TRUE(Settle());
    ASSERT_GT(started.size(), before);
    EXPECT_EQ(started[before], "MatchingTask");
}

TEST_F(EmitBombsNodes, WithoutATagAnyPlainChipServesButOnlyCountMany) {
    BuildTagged();
    // Taken before the run, as the match date has to have risen by the time Run returns, before
    // Settle plays on.
    const int date = gameplay->matchDate;
    Run(*Node(3, ""));
    EXPECT_EQ(Bombs().size(), 3u);
    EXPECT_GE(gameplay->matchDate, date + 1);
    ASSERT_TRUE(Settle());
}

TEST_F(EmitBombsNodes, DrawsItsKindsFromTheLevelAndItsCellsFromTheProcess) {
    const std::vector<std::string> bombs = {"Bomb", "LineAcross", "LineDown"};
    std::vector<std::vector<std::string>> kinds;
    for (const std::int64_t seed : {11, 12345}) {
        NewSpace();
        BuildTagged();
        // Seeded after the build, so that draws made while building cannot shift the sequence. The
        // seeds differ but the node's id stays 40, and the kinds have to come out equal.
        KRandom::Main() = KRandom(seed);
        const auto node = Node(5, "gift", bombs);
        node->id = 40;
        kinds.push_back(Run(*node));
    }
    ASSERT_EQ(kinds[0].size(), 5u);
    EXPECT_EQ(kinds[0], kinds[1]);
    // If one kind were drawn five times, the comparison above could hold whatever the seed did.
    EXPECT_THAT(std::set(kinds[0].begin(), kinds[0].end()).size(), testing::Gt(1u));
}

TEST_F(EmitBombsNodes, ChangesNoChipWhenNothingFits) {
    struct Case {
        const char* name;
        std::vector<std::string> bombs;
        std::string tag;
        bool asksForTheBoard;
    };
    // The first case has an empty tag, so only the IDs can be the cause, and it must not queue for
    // the board. The second has a usable bomb and has to ask for the board before finding no slot.
    // Both still push, so a script can go on.
    for (const Case& nothing : {Case{"no such bomb", {"Fruit", "Nobody"}, "", false},
                                Case{"no such tag", {"Bomb"}, "nowhere", true}}) {
        SCOPED_TRACE(nothing.name);
        NewSpace();
        BuildTagged();
        const auto grid = Grid();
        const auto node = Node(3, nothing.tag, nothing.bombs);
        Trigger(*node);
        EXPECT_EQ(gameplay->HasExternalTasks(), nothing.asksForTheBoard);
        EXPECT_THAT(sink->pushes, IsEmpty()) << "pushed in the trigger's own step";
        ASSERT_TRUE(FrameUntil([this] { return !sink->pushes.empty(); }, 120));
        EXPECT_THAT(Bombs(), IsEmpty());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Grid(), grid);
    }
}

TEST_F(EmitBombsNodes, GivesTheTurnLoopBackWhenStoppedHalfWay) {
    BuildTagged();
    Trigger(*Node(5, ""));
    // Waits only for the first bomb, so the node is stopped with others of its five still to come.
    ASSERT_TRUE(FrameUntil([this] { return !Bombs().empty(); }, 120));
    // The level's space stops its routines between two bombs.
    space->coroutine.Clear();
    ASSERT_TRUE(Settle()) << "the turn loop still waits for the node";
    EXPECT_THAT(sink->pushes, IsEmpty());
    EXPECT_TRUE(gameplay->IsWaitingForPlayerTurn());
}

TEST_F(EmitBombsNodes, LeavesTheBoardOfAnEndingLevelAlone) {
    BuildTagged();
    // Set before the trigger. Unlike a node that finds nothing to change, this one has to stay
    // silent, so sixty frames are run to catch a late push.
    field->complete = true;
    Trigger(*Node(3, ""));
    Frame(60);
    EXPECT_THAT(sink->pushes, IsEmpty());
    EXPECT_FALSE(gameplay->HasExternalTasks());
    EXPECT_THAT(Bombs(), IsEmpty());
}

} // namespace
} // namespace KMatchThree::ScriptTesting
