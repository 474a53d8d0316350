/*
 * Checks which localization keys are gathered over all levels, and in which order. The fixture
 * registers a node that names one text, writes the list of previews and a file for three of its
 * four levels, and launches the game on them. The test then asks for the keys once and takes the
 * errors that this reading left, so the order of these two steps matters.
 */
#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

// A node that speaks one text of its level.
struct Speech : LevelScriptNode, ILocalizedLevelScriptNode {
    std::vector<std::string> GetLocalizationKeys(const LevelScriptBase& script) const override {
        // The node stores the short key alone, and its script puts the world and the level's own
        // key in front: "hello" in level L1 of Forest becomes "Levels/Forest/L1/hello".
        return {script.GetFullLocalizationKey(key)};
    }
    void Serialize(Writer& writer) const override {
        LevelScriptNode::Serialize(writer);
        writer.Write("key", key);
    }
    void Deserialize(const Reader& reader) override {
        LevelScriptNode::Deserialize(reader);
        reader.Read("key", key);
    }

    std::string key;
};

class LevelKeys : public GameTest {
protected:
    LevelKeys() {
        // The name has to be known before a level file with a Test.Speech node is read, so the
        // class is added ahead of the launch.
        GameModule().AddClass<Speech, LevelScriptNode, ILocalizedLevelScriptNode>("Test.Speech");
        AddFile("LevelScriptOrdered/LevelsPreview.ks", R"ks({scripts: {
            {type: KMatchThree.Core.LevelScriptOrdered, order: 1, world: Forest, id: "F1",
             localizationKey: L1},
            {type: KMatchThree.Core.LevelScriptOrdered, order: 2, world: Forest, id: "F2"},
            {type: KMatchThree.Core.LevelScriptOrdered, order: 3, world: Forest, id: "F3",
             localizationKey: L3},
            {type: KMatchThree.Core.LevelScriptOrdered, order: 4, world: Forest, id: "F4",
             localizationKey: L4}}})ks");
        AddFile("LevelScriptOrdered/level_F1.ks", R"ks({type: KMatchThree.Core.LevelScriptOrdered,
            world: Forest, id: "F1", localizationKey: L1,
            nodes: {{type: Test.Speech, ID: 1, key: hello}, {type: Kovalt.Nodes.LogNode, ID: 2},
                    {type: Test.Speech, ID: 3, key: bye}}})ks");
        // This level has a text but no localizationKey, neither here nor in its preview, so
        // "unsaid" must be absent from the result.
        AddFile("LevelScriptOrdered/level_F2.ks", R"ks({type: KMatchThree.Core.LevelScriptOrdered,
            world: Forest, id: "F2", nodes: {{type: Test.Speech, ID: 1, key: unsaid}}})ks");
        AddFile("LevelScriptOrdered/level_F4.ks", R"ks({type: KMatchThree.Core.LevelScriptOrdered,
            world: Forest, id: "F4", localizationKey: L4,
            nodes: {{type: Test.Speech, ID: 1, key: end}}})ks");
        LaunchGame();
    }
};

TEST_F(LevelKeys, AreThoseOfTheLocalizedLevelsNodesInTheOrderOfThePreviews) {
    // Within L1 the keys follow the nodes, and the log node between them adds nothing.
    EXPECT_THAT(
        LevelScriptBase::GetLocalizationKeys(),
        ElementsAre("Levels/Forest/L1/hello", "Levels/Forest/L1/bye", "Levels/Forest/L4/end"));
    // The third level has no file: that is told, and the others are still read.
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors.front(), testing::HasSubstr("The design doesn't have raw data for loading"));
}

} // namespace
} // namespace KMatchThree
