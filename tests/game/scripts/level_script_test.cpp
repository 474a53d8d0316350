/*
 * Tests a level's script as a document: what is written and read, how a preview becomes a complete
 * level, and how the level names itself. A script has a header and a rest; one flag limits writing
 * to the header, and another limits reading to it. A preview is completed by a routine that reads
 * the text kept with it or, without one, the level's file. The tests run such routines to their
 * end in place, so results and exceptions can be checked right after the call.
 */
#include "../board/board_records.h"
#include "base/utilities/routine_extensions.h"
#include "engine/core/errors.h"
#include "framework/nodes/basic_nodes.h"
#include "game/board/content_info.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The colour IDs are stored in falling order, 3 before 1, so a read that sorted them would be
// noticed.
constexpr auto document = R"ks({type: KMatchThree.Core.LevelScriptBase, id: "12", name: Orchard,
    colorSettings: {type: KMatchThree.Core.PresetColorSettings, palette: five, IDs: {3, 1}},
    localizationKey: L1, chipBody: Plum, extensions: {{type: ContentInfo, ID: goal}, {type: ContentInfo, ID: missing}},
    nodes: {{type: Kovalt.Nodes.LogNode, ID: 1, message: hi}, {type: Kovalt.Nodes.IfNode, ID: 2}},
    connections: {"(2, 2)-(1, 0)"}})ks";

class LevelScript : public BoardRecords {
protected:
    // Runs the routine to its end at once, with the routines nested in it.
    static void RunToEnd(Routine routine) {
        // Complete folds nested routines into one, so that stepping the outer routine also runs
        // the inner ones. The loop has no body because each step does its work inside the
        // condition.
        const Routine whole = Complete(std::move(routine));
        while (whole.Step()) {
        }
    }
};

TEST_F(LevelScript, StoresItsHeaderFirstAndTheRestUnlessOnlyTheHeaderIsWritten) {
    const auto script = Read<LevelScriptBase>(document);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->ID, "12");
    EXPECT_EQ(script->name, "Orchard");
    EXPECT_EQ(script->localizationKey, "L1");
    EXPECT_EQ(script->chipBody, "Plum");
    const auto settings = std::dynamic_pointer_cast<PresetColorSettings>(script->colorSettings);
    ASSERT_TRUE(settings);
    EXPECT_THAT(settings->colorIDs, ElementsAre(3, 1));
    // The palette is stored by its ID and read back as the catalogue's own item.
    EXPECT_EQ(settings->colorPalette, LevelContent::GetItem<ItemColorPalette>("five"));
    ASSERT_EQ(script->extensions.size(), 2);
    EXPECT_EQ(script->extensions[0]->ID(), "goal");
    EXPECT_EQ(script->GetNodes().size(), 2);
    EXPECT_EQ(script->Connections().size(), 1);

    EXPECT_THAT(KeysOf(*script),
                ElementsAre("type", "id", "name", "stars", "colorSettings", "localizationKey",
                            "chipBody", "extensions", "nodes", "connections"));
    const std::string text = Serializator::ToTextData(*script);
    // Reading the written text and writing it again must give the same text, so that saving a
    // level twice changes nothing.
    EXPECT_EQ(Serializator::ToTextData(*Read<LevelScriptBase>(text)), text);

    // The flag affects writing alone: the script keeps its chipBody, extensions and graph, but the
    // text ends after localizationKey.
    script->preloadMode = true;
    EXPECT_THAT(KeysOf(*script),
                ElementsAre("type", "id", "name", "stars", "colorSettings", "localizationKey"));
}

TEST_F(LevelScript, ReadsOnlyItsHeaderAsAPreview) {
    LevelScriptBase preview;
    // The flag has to be set before the reading. The old chipBody then shows that a preview leaves
    // the fields after the header untouched, although the document stores "Plum".
    preview.preview = true;
    preview.chipBody = "Old";
    Serializator::FromTextData(preview, document);
    EXPECT_EQ(preview.ID, "12");
    EXPECT_TRUE(preview.colorSettings);
    EXPECT_EQ(preview.chipBody, "Old");
    EXPECT_THAT(preview.extensions, IsEmpty());
    EXPECT_THAT(preview.GetNodes(), IsEmpty());

    // A header alone read completely replaces the graph and the extensions with nothing.
    LevelScriptBase complete;
    Serializator::FromTextData(complete, document);
    // This makes a text with no more than the header. The flag is taken back before that text is
    // read into the same script.
    complete.preloadMode = true;
    const std::string header = Serializator::ToTextData(complete);
    complete.preloadMode = false;
    complete.chipBody = "Old";
    Serializator::FromTextData(complete, header);
    // The two kinds of fields differ when their key is missing: a plain value such as chipBody
    // keeps what it had, while extensions, nodes and connections are emptied.
    EXPECT_EQ(complete.chipBody, "Old");
    EXPECT_THAT(complete.extensions, IsEmpty());
    EXPECT_THAT(complete.GetNodes(), IsEmpty());
    EXPECT_THAT(complete.Connections(), IsEmpty());
}

TEST_F(LevelScript, CountsTheStarsThatAScoreReachesAndKeepsAThresholdThatIsNotStored) {
    const LevelStars stars;
    // A threshold counts as soon as it is equalled: 49 gives no star and 50 gives one. Scores
    // below zero give none, and there are no more than three however high the score.
    for (const auto [score, count] :
         {std::pair{-1, 0}, {49, 0}, {50, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}, {100000, 3}})
        EXPECT_EQ(stars.GetCount(score), count) << score;
    // Stars are numbered from 1 to 3, and a number outside that range has the value 0.
    EXPECT_THAT((std::vector{stars.GetValue(0), stars.GetValue(1), stars.GetValue(2),
                             stars.GetValue(3), stars.GetValue(4)}),
                ElementsAre(0, 50, 100, 200, 0));

    // The text stores the second threshold alone, so the first and third stay at their defaults of
    // 50 and 200.
    const auto script = Read<LevelScriptBase>(
        R"ks({type: KMatchThree.Core.LevelScriptBase, stars: {type: KMatchThree.Core.LevelStars, 2: 7}})ks");
    ASSERT_TRUE(script);
    EXPECT_EQ(std::tuple(script->stars->First, script->stars->Second, script->stars->Third),
              std::tuple(50, 7, 200));
    // Thresholds that do not grow are taken as they are.
    EXPECT_EQ(script->stars->GetCount(60), 2);
}

TEST_F(LevelScript, LoadsAPreviewCompletelyFromItsKeptTextOrElseFromItsFile) {
    // The file has the same ID as the kept document but another name and one node instead of two,
    // so the result tells which of them was read.
    AddFile("LevelScriptBase/level_12.ks", R"ks({type: KMatchThree.Core.LevelScriptBase,
        id: "12", name: FromFile, nodes: {{type: Kovalt.Nodes.LogNode, ID: 4}}})ks");

    // The second argument asks for a preview: the header is read at once and the whole text is
    // kept in raw for later.
    const auto kept = LevelScriptBase::Load<LevelScriptBase>(document, true);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->IsPreview());
    EXPECT_EQ(kept->raw, document);
    EXPECT_EQ(kept->ID, "12");
    EXPECT_THAT(kept->GetNodes(), IsEmpty());
    // The document's type is the base class, so asking for the derived one gives null and not a
    // script of the wrong class.
    EXPECT_FALSE(LevelScriptBase::Load<LevelScriptOrdered>(document, true));
    RunToEnd(kept->LoadCompletely());
    EXPECT_FALSE(kept->IsPreview());
    EXPECT_EQ(kept->name, "Orchard") << "the file was read, not the kept text";
    // Once the level is complete the kept text has served its purpose and is dropped.
    EXPECT_THAT(kept->raw, IsEmpty());
    EXPECT_EQ(kept->GetNodes().size(), 2);
    EXPECT_EQ(kept->extensions.size(), 2);

    // This preview keeps no text, so its class and its ID lead to the file
    // LevelScriptBase/level_12.ks.
    const auto filed = std::make_shared<LevelScriptBase>();
    filed->ID = "12";
    filed->MarkAsPreview();
    RunToEnd(filed->LoadCompletely());
    EXPECT_FALSE(filed->IsPreview());
    EXPECT_EQ(filed->name, "FromFile");
    EXPECT_EQ(filed->GetNodes().size(), 1);

    // A complete document is left as it is, whatever text it keeps.
    const auto complete = LevelScriptBase::Load<LevelScriptBase>(document, false);
    // Reading the document again would turn the name back into "Orchard", so the new name shows
    // that nothing was read.
    complete->name = "Renamed";
    RunToEnd(complete->LoadCompletely());
    EXPECT_EQ(complete->name, "Renamed");
}

TEST_F(LevelScript, APreviewThatCannotBeLoadedRaisesAndStaysAPreview) {
    const auto missing = std::make_shared<LevelScriptBase>();
    missing->ID = "13";
    missing->MarkAsPreview();
    // An exception thrown inside the routine comes out of the step that reached it, so it arrives
    // here through RunToEnd.
    EXPECT_THAT([&] { RunToEnd(missing->LoadCompletely()); },
                testing::ThrowsMessage<NullReferenceError>(
                    HasSubstr("The design doesn't have raw data for loading")));
    EXPECT_TRUE(missing->IsPreview());

    // The connection has a plus where a minus belongs. The header is sound, so loading it as a
    // preview succeeds and the error appears with the complete read.
    constexpr auto broken = R"ks({type: KMatchThree.Core.LevelScriptBase, id: "14",
        nodes: {{type: Kovalt.Nodes.LogNode, ID: 1}}, connections: {"(1, 0)+(1, 0)"}})ks";
    const auto misread = LevelScriptBase::Load<LevelScriptBase>(broken, true);
    ASSERT_TRUE(misread);
    EXPECT_THROW(RunToEnd(misread->LoadCompletely()), FormatError);
    // The preview mark and the kept text may be given up only after a read that succeeded. Here
    // both survive the exception, so the level can still be loaded later.
    EXPECT_TRUE(misread->IsPreview());
    EXPECT_EQ(misread->raw, broken) << "a second try would find nothing to read";
}

TEST_F(LevelScript, NamesItselfAndItsKeysAfterItsWorldWhenItHasOne) {
    LevelScriptBase plain;
    // A script without a name is called after its class, split into words.
    EXPECT_EQ(plain.ToString(), "Level Script Base");
    // Being localized depends on localizationKey alone, not on the name or the world.
    EXPECT_FALSE(plain.IsLocalized());
    plain.localizationKey = "L1";
    plain.name = "Orchard";
    EXPECT_TRUE(plain.IsLocalized());
    EXPECT_EQ(plain.GetFullLocalizationKey("title"), "Levels/L1/title");
    EXPECT_EQ(plain.ToString(), "Orchard");

    LevelScriptOrdered ordered;
    ordered.order = 3;
    ordered.ID = "12";
    // An ordered level puts its order in front of whichever name it has, its class's or its own.
    EXPECT_EQ(ordered.ToString(), "3. Level Script Ordered");
    // The path is made from the class and the ID, so changing the order from 3 does not move the
    // file.
    EXPECT_EQ(ordered.FilePath(), "LevelScriptOrdered/level_12.ks");
    ordered.worldName = "Forest";
    ordered.localizationKey = "L1";
    ordered.name = "Orchard";
    // The world's name goes between "Levels" and the level's key, so equal keys in two worlds do
    // not clash.
    EXPECT_EQ(ordered.GetFullLocalizationKey("title"), "Levels/Forest/L1/title");
    EXPECT_EQ(ordered.ToString(), "3. Orchard");

    EXPECT_THAT(plain.GetSupportedNodeTypes(),
                ElementsAre(&TypeOf<LevelScriptNode>(), &TypeOf<BasicNode>()));
}

} // namespace
} // namespace KMatchThree::BoardTesting
