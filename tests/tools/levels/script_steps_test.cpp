/*
 * Compiles small level sources written as text and checks the script that comes out: the layers
 * and tags of its board, the chain of nodes made from its steps, and the words of its faults. The
 * source is put together from three constants, and their line counts matter, because the faults
 * name the line they were found on. Nodes are looked up by id, so the tests also fix the order in
 * which the compiler numbers them. One test sends the compiled document through its text form and
 * back, and compares the two.
 */
#include "base/serialization/serializator.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/scripts/dialogue/dialogue_node.h"
#include "game/scripts/dialogue/instructions.h"
#include "game/scripts/emit_bombs_node.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/layers_controller_node.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/swap_help_node.h"
#include "game/scripts/wait_nodes.h"
#include "tests/support/level_source_test.h"
#include "tools/levels/level_compiler.h"
#include "tools/levels/level_source.h"

#include <gmock/gmock.h>

namespace KMatchThree::Levels {
namespace {

using namespace Kovalt::Dialogues;
using testing::ElementsAre;
using testing::HasSubstr;

// Lines 1 to 8: a board with a hole; lines 9 to 18: two layers of it and two tagged slots; then
// every kind of step.
constexpr std::string_view board = R"(world: Orchard
order: 1
stars: [100, 200, 300]
moves: 12
colours: 4
board: |
  ? R R G
  ? ? . ?
)";

// Rows are written from the top down, so the second row of a grid is y = 0. The layer pair marks
// (2, 1) and (3, 1), and left marks the four cells with x of 0 and 1. The tag g lies on (0, 0) and
// (1, 0).
constexpr std::string_view grids = R"(layers:
  pair: |
    . . x x
    . . . .
  left: |
    x x . .
    x x . .
tags: |
  . . . .
  g g . .
)";

// These steps give nodes 6 to 13. The three lines of the dialogue take 6 to 8 and the clearing of
// the stage 9, the lesson is 10, the wait 11, the change of layers 12 and the bombs 13. A step
// added in the middle moves the ids that the tests below look up.
constexpr std::string_view steps = R"(script:
  - say: [Hazel: hello, Buzz: buzz, Hazel: bye]
    sides: {Buzz: RightBack}
  - lesson: pair
  - after: 2
  - {hide: left, show: [pair, all]}
  - bombs: {count: 3, tag: g, kinds: [Bomb, LineAcross]}
)";

// The helpers are static because they work on the script passed to them and keep no state between
// tests.
class ScriptSteps : public LevelSourceTest {
protected:
    // The board and its grids with more lines, from line 19.
    static std::string With(std::string_view more) {
        // Each constant ends with a line break, so the next part starts on a line of its own and
        // the line counts simply add up: 8 for the board and 10 for the grids.
        return std::string(board) + std::string(grids) + std::string(more);
    }

    // Gives null when no node has the id, and also when the node with that id is of another type.
    // A test that asserts the result therefore checks both the numbering and the type.
    template <class N>
    static std::shared_ptr<N> Node(const LevelScriptOrdered& script, int id) {
        for (const auto& node : script.GetNodes())
            if (node->id == id)
                return std::dynamic_pointer_cast<N>(node);
        return nullptr;
    }

    // The connections as the document stores them, in its order.
    static std::vector<std::string> ConnectionsOf(const LevelScriptOrdered& script) {
        // The list is read out of the serialised text: from the "connections" key on, each quoted
        // string that opens with a bracket is taken without its quotes. An entry "(1, 0)-(2, 0)"
        // is added as (1, 0)-(2, 0). Without the key the first search finds nothing and the result
        // is empty. A quoted string of that shape further down the document would be counted too.
        const std::string text = Serializator::ToTextData(script);
        std::vector<std::string> connections;
        for (std::size_t at = text.find("\"(", text.find("\"connections\""));
             at != std::string::npos; at = text.find("\"(", at + 1))
            connections.push_back(text.substr(at + 1, text.find('"', at + 1) - at - 1));
        return connections;
    }

    // Gives a reference to the level that the board's node points to, so the script has to stay in
    // a variable while the level is read. A script without such a node makes at() throw, which
    // fails the test.
    static const Level& LevelOf(const LevelScriptOrdered& script) {
        return *script.GetNodes<BuildLevelNode>().at(0)->level;
    }
};

TEST_F(ScriptSteps, NameLayersOfTheBoardAndTagItsSlots) {
    const auto script = Compile(With(""));
    const Level& level = LevelOf(*script);
    // The whole board comes first as the layer "all", which the source does not name, followed by
    // the source's own layers in their order.
    ASSERT_EQ(level.layers.size(), 3u);
    EXPECT_EQ(level.layers[0]->ID, "all");
    EXPECT_TRUE(level.layers[0]->isDefault);
    EXPECT_EQ(level.layers[1]->ID, "pair");
    EXPECT_FALSE(level.layers[1]->isDefault);
    std::vector<int2> cells;
    for (const auto& slot : level.layers[2]->GetSlots(level))
        cells.push_back(slot->coordinate);
    // The hole at (2, 0) is no slot, so the left layer has the four cells left of it.
    EXPECT_THAT(cells, ElementsAre(int2(0, 1), int2(1, 1), int2(0, 0), int2(1, 0)));

    std::vector<std::string> tags;
    for (const auto& slot : level.slots) {
        // The entry is added before the contents are looked at, so a slot without a tag still
        // leaves an empty string and the position in the list stays the index of the slot.
        tags.emplace_back();
        for (const auto& content : slot->Content())
            if (const auto tag = content->GetVariable<TagsVariable>())
                tags.back() += content->ID() + ' ' + tag->tags;
    }
    // Seven entries for eight cells: four in the top row and three in the bottom one, where the
    // hole has none. The tagged cells (0, 0) and (1, 0) are therefore the fifth and sixth.
    EXPECT_THAT(tags, ElementsAre("", "", "", "", "SlotTag g", "SlotTag g", ""));
    // No steps: the launch, the board and the end only, and no texts.
    EXPECT_EQ(script->GetNodes().size(), 3u);
    EXPECT_FALSE(script->IsLocalized());

    // Without a start line the layer "all" is the default. Naming another one moves the mark
    // instead of adding a second: layer 0 loses it and layer 2, left, has it.
    const auto started = Compile(With("start: left\n"));
    EXPECT_FALSE(LevelOf(*started).layers[0]->isDefault);
    EXPECT_TRUE(LevelOf(*started).layers[2]->isDefault);
}

TEST_F(ScriptSteps, ChainTheirNodesFromTheStartOfTheBoardsTurnLoop) {
    const auto script = Compile(With(steps));
    // Three nodes that a level without steps has as well, two that open the chain, four for the
    // dialogue and one for each of the other four steps: 3 + 2 + 4 + 4 = 13.
    ASSERT_EQ(script->GetNodes().size(), 13u);
    ASSERT_TRUE(Node<OnFieldStartNode>(*script, 4));
    ASSERT_TRUE(Node<WaitTaskNode>(*script, 5));
    // The board goes to the end, as ever, and to the start of the steps; each step then follows
    // the one before.
    std::vector<std::string> expected = {"(1, 0)-(2, 0)", "(2, 1)-(3, 0)", "(2, 1)-(4, 1)",
                                         "(4, 0)-(5, 0)"};
    // Adds eight links, from (5, 1)-(6, 0) to (12, 1)-(13, 0). The comparison below covers the
    // whole list in its order, so an extra link fails as surely as a missing one.
    for (int id = 5; id < 13; ++id)
        expected.push_back(fmt::format("({}, 1)-({}, 0)", id, id + 1));
    EXPECT_EQ(ConnectionsOf(*script), expected);

    const auto lesson = Node<MatchThreeSwapHelpNode>(*script, 10);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->layerID, "pair");
    // The source does not mention the hand; its name is put in by the compiler.
    EXPECT_EQ(lesson->handName, "HelperHand");
    ASSERT_TRUE(Node<WaitTurnNode>(*script, 11));
    EXPECT_EQ(Node<WaitTurnNode>(*script, 11)->turnsCount, 2);

    // One step gives one node, however many layers it changes. A single name and a list of names
    // are both accepted, and each name becomes an action of its own, here one Hide and two Show.
    const auto layers = Node<LayersControllerNode>(*script, 12);
    ASSERT_TRUE(layers);
    std::vector<std::pair<std::string, LayersControllerNode::LayerState>> actions;
    for (const auto& action : layers->layers)
        actions.emplace_back(action->layerID, action->state);
    using enum LayersControllerNode::LayerState;
    EXPECT_THAT(actions,
                ElementsAre(std::pair<std::string, LayersControllerNode::LayerState>("left", Hide),
                            std::pair<std::string, LayersControllerNode::LayerState>("pair", Show),
                            std::pair<std::string, LayersControllerNode::LayerState>("all", Show)));

    const auto bombs = Node<EmitBombsNode>(*script, 13);
    ASSERT_TRUE(bombs);
    EXPECT_EQ(bombs->count, 3);
    EXPECT_EQ(bombs->slotTag, "g");
    EXPECT_THAT(bombs->bombIDs, ElementsAre("Bomb", "LineAcross"));
}

TEST_F(ScriptSteps, SayEachLineInANodeOfItsOwnAndClearTheStageAfterTheLast) {
    const auto script = Compile(With(steps));
    std::vector<std::string> details;
    std::vector<std::string> keys;
    // Four nodes for three spoken lines: 6, 7 and 8 speak, and 9 clears the stage.
    for (int id = 6; id <= 9; ++id) {
        const auto node = Node<DialogueNode>(*script, id);
        ASSERT_TRUE(node) << id;
        std::string line;
        // Joins the short descriptions of a node's instructions with " + ", so one string shows
        // both what the node does and in which order.
        for (const auto& instruction : node->instructions)
            line += (line.empty() ? "" : " + ") + instruction->GetShortDetails();
        details.push_back(line);
        for (const std::string& key : node->GetLocalizationKeys(*script))
            keys.push_back(key);
    }
    // Each character comes in when first heard, on its side; Buzz stands where the step puts it.
    EXPECT_THAT(details,
                ElementsAre("Show Hazel (Left) + Say Left: {hello} + Tap To Continue",
                            "Show Buzz (RightBack) + Say RightBack: {buzz} + Tap To Continue",
                            "Say Left: {bye} + Tap To Continue", "Clear"));
    EXPECT_TRUE(script->IsLocalized());
    // A key is made of the level's world, its number and the word from the step. The clearing node
    // adds none, so four nodes give three keys. Hazel's second line has a key of its own although
    // she is already on the stage.
    EXPECT_THAT(keys, ElementsAre("Levels/Orchard/7/hello", "Levels/Orchard/7/buzz",
                                  "Levels/Orchard/7/bye"));
}

TEST_F(ScriptSteps, WriteDocumentsThatReadBackWithTheirLayersAndSteps) {
    // The level's number comes from the name of the file, so levels/7.yaml must give the
    // localization key "7" checked below.
    const auto files = CompileLevels({{"levels/7.yaml", With(steps)}});
    const auto level = LevelScriptBase::Load<LevelScriptOrdered>(files[0].text, false);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetNodes().size(), 13u);
    // Compares with a fresh compilation of the same source, so a link that is lost, added or moved
    // on the way through the text shows up here.
    EXPECT_EQ(ConnectionsOf(*level), ConnectionsOf(*Compile(With(steps))));
    EXPECT_EQ(level->localizationKey, "7");
    // From here on in this test board means the loaded level and hides the source text of the same
    // name.
    const Level& board = LevelOf(*level);
    ASSERT_EQ(board.layers.size(), 3u);
    EXPECT_EQ(board.layers[1]->GetSlots(board).size(), 2u);
    // The second dialogue node is Buzz's first line, with its three instructions: show, say and
    // wait for the tap.
    EXPECT_EQ(level->GetNodes<DialogueNode>().at(1)->instructions.size(), 3u);
}

// Each pair holds the lines added to a correct source and a part of the message expected for them.
// The columns in the messages count from 1, so column 3 is x = 2, where the bottom row has its
// hole.
TEST_F(ScriptSteps, NameTheFileAndLineOfEveryFault) {
    // Over the bare board, from line 9.
    const std::vector<std::pair<std::string, std::string>> gridFaults = {
        {"layers: []\n", "7.yaml:9: Layers are a map of names"},
        {"layers:\n  all: |\n    x x x x\n    . . . .\n",
         "7.yaml:10: The layer 'all' is the whole"},
        {"layers:\n  row: |\n    x x x x\n",
         "7.yaml:11: The layer 'row' has another number of rows"},
        {"layers:\n  row: |\n    x x x\n    . . . .\n", "7.yaml:11: The row has 3 cells, and the"},
        {"layers:\n  row: |\n    . . . .\n    . . o .\n",
         "7.yaml:12: A layer marks its cells with"},
        {"layers:\n  row: |\n    . . . .\n    . . x .\n",
         "7.yaml:12: The layer 'row' in column 3 lies on no slot"},
        {"layers:\n  row: |\n    . . . .\n    . . . .\n", "7.yaml:10: The layer 'row' has no cell"},
        {"start: middle\n", "7.yaml:9: The level has no layer 'middle'"},
        {"tags: |\n  . . . .\n  . . g .\n", "7.yaml:11: The tags in column 3 lie on no slot"},
        {"tags: |\n  . . . .\n  . * . .\n", "7.yaml:11: A tag is a letter or a digit, not '*'"},
        {"coats: |\n  . . . .\n  . 1 . .\ntags: |\n  . . . .\n  . g . .\n",
         "7.yaml:14: The tag in column 2 shares its cell with the Honey there"},
    };
    for (const auto& [more, fault] : gridFaults)
        EXPECT_THAT(FaultOf(std::string(board) + more), HasSubstr(fault)) << more;

    const std::vector<std::pair<std::string, std::string>> faults = {
        {"script: []\n", "7.yaml:19: A script is a list of steps"},
        {"script:\n  - wait: 2\n", "7.yaml:20: Unknown step 'wait'"},
        {"script:\n  - after: 0\n", "7.yaml:20: 0 is not from 1 to 999 moves"},
        {"script:\n  - {after: 2, then: 3}\n", "7.yaml:20: Unknown key 'then'"},
        {"script:\n  - lesson: middle\n", "7.yaml:20: The level has no layer 'middle'"},
        {"script:\n  - {show: pair, hide: [], only: pair}\n",
         "7.yaml:20: A change of layers needs"},
        {"script:\n  - {show: pair, grow: pair}\n", "7.yaml:20: Unknown key 'grow'; a step that"},
        {"script:\n  - only: middle\n", "7.yaml:20: The level has no layer 'middle'"},
        {"script:\n  - say: []\n", "7.yaml:20: A dialogue is a list of lines"},
        {"script:\n  - say: [Hazel: hi, Mole: hi]\n", "7.yaml:20: There is no character 'Mole'"},
        {"script:\n  - say: [{Hazel: hi, Buzz: hi}]\n", "7.yaml:20: A line is one character"},
        {"script:\n  - say: [Hazel: Hello there]\n",
         "7.yaml:20: The key of a line's text is a single word, not 'Hello there'"},
        {"script:\n  - say: [Hazel: hi]\n    sides: {Hazel: Middle}\n",
         "7.yaml:21: 'Middle' is none of the sides"},
        {"script:\n  - say: [Hazel: hi]\n    sides: {Hazel: Left, Buzz: Left}\n",
         "7.yaml:21: Hazel stands there already"},
        {"script:\n  - say: [Hazel: hi]\n    side: Left\n", "7.yaml:21: Unknown key 'side'"},
        {"script:\n  - bombs: {count: 2, tag: q, kinds: [Bomb]}\n",
         "7.yaml:20: No slot of the level has the tag 'q'"},
        {"script:\n  - bombs: {count: 2, kinds: [Crate]}\n",
         "7.yaml:20: The catalogue has no bomb 'Crate'"},
        {"script:\n  - bombs: {count: 2, kinds: [Bomb, Bomb]}\n", "7.yaml:20: 'Bomb' comes twice"},
        {"script:\n  - bombs: {count: 2, kinds: []}\n", "7.yaml:20: A gift of bombs needs a kind"},
        {"script:\n  - bombs: {count: 0, kinds: [Bomb]}\n", "7.yaml:20: 0 is not from 1 to 99"},
        {"script:\n  - bombs: {count: 1, kind: [Bomb]}\n", "7.yaml:20: Unknown key 'kind'"},
        {"gameplay: Tap\nscript:\n  - lesson: pair\n",
         "7.yaml:21: A lesson teaches a swap, and the level is not played by swaps"},
    };
    for (const auto& [more, fault] : faults)
        EXPECT_THAT(FaultOf(With(more)), HasSubstr(fault)) << more;
}

} // namespace
} // namespace KMatchThree::Levels
