#include "../board/board_records.h"
#include "game/board/content_info.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"
#include "game/scripts/level_script.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto document = R"ks({type: KMatchThree.Core.LevelScriptBase, id: "12", name: Orchard,
    colorSettings: {type: KMatchThree.Core.PresetColorSettings, palette: five, IDs: {3, 1}},
    localizationKey: L1, chipBody: Plum, extensions: {{type: ContentInfo, ID: goal}, {type: ContentInfo, ID: missing}},
    nodes: {{type: Kovalt.Nodes.LogNode, ID: 1, message: hi}, {type: Kovalt.Nodes.IfNode, ID: 2}},
    connections: {"(2, 2)-(1, 0)"}})ks";

class LevelScript : public BoardRecords {};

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
    EXPECT_EQ(settings->colorPalette, LevelContent::GetItem<ItemColorPalette>("five"));
    ASSERT_EQ(script->extensions.size(), 2);
    EXPECT_EQ(script->extensions[0]->ID(), "goal");
    EXPECT_EQ(script->GetNodes().size(), 2);
    EXPECT_EQ(script->Connections().size(), 1);

    EXPECT_THAT(KeysOf(*script),
                ElementsAre("type", "id", "name", "stars", "colorSettings", "localizationKey",
                            "chipBody", "extensions", "nodes", "connections"));
    const std::string text = Serializator::ToTextData(*script);
    EXPECT_EQ(Serializator::ToTextData(*Read<LevelScriptBase>(text)), text);

    script->preloadMode = true;
    EXPECT_THAT(KeysOf(*script),
                ElementsAre("type", "id", "name", "stars", "colorSettings", "localizationKey"));
}

TEST_F(LevelScript, ReadsOnlyItsHeaderAsAPreview) {
    LevelScriptBase preview;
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
    complete.preloadMode = true;
    const std::string header = Serializator::ToTextData(complete);
    complete.preloadMode = false;
    complete.chipBody = "Old";
    Serializator::FromTextData(complete, header);
    EXPECT_EQ(complete.chipBody, "Old");
    EXPECT_THAT(complete.extensions, IsEmpty());
    EXPECT_THAT(complete.GetNodes(), IsEmpty());
    EXPECT_THAT(complete.Connections(), IsEmpty());
}

} // namespace
} // namespace KMatchThree::BoardTesting
