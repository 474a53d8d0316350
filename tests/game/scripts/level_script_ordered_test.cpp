/*
 * Covers the list of levels from its stored form to the card that shows one level. Full levels are
 * written as headers and read back as previews, the previews are grouped into worlds by name, and
 * levels are looked up in a world by position or by order. A second fixture launches a card of
 * labels and checks what selecting a level writes into them. The worlds live in a static list,
 * which a test fills before it searches, and best scores come from the progress module's record of
 * a world.
 */
#include "../board/board_records.h"
#include "framework/behaviours/behaviour.h"
#include "framework/labels/label_format.h"
#include "game/meta/level_progress.h"
#include "game/scripts/level_script_ordered.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Levels of the worlds B, A and B, one of a class that does not exist and one whose world is not
// stored.
constexpr auto previewsFile = R"ks({type: KMatchThree.Core.LevelScriptOrderedPreviews, scripts: {
    {type: KMatchThree.Core.LevelScriptOrdered, order: 1, world: B, id: b1},
    {type: KMatchThree.Core.LevelScriptOrdered, order: 1, world: A, id: a1},
    {type: KMatchThree.Core.LevelScriptOrdered, order: 2, world: B, id: b2},
    {type: KMatchThree.Core.UnknownScript, order: 3, world: B, id: x},
    {type: KMatchThree.Core.LevelScriptOrdered, order: 5, id: loose}}})ks";

class LevelList : public BoardRecords {
protected:
    // A null level becomes "none", so failed lookups can stand in the same list as found ones.
    static std::vector<std::string>
    IDsOf(const std::vector<std::shared_ptr<LevelScriptOrdered>>& levels) {
        std::vector<std::string> ids;
        ids.reserve(levels.size());
        for (const auto& level : levels)
            ids.push_back(level ? level->ID : "none");
        return ids;
    }
};

TEST_F(LevelList, PreviewsAreWrittenAsHeadersAndReadBackAsPreviews) {
    const auto full = Read<LevelScriptOrdered>(R"ks({type: KMatchThree.Core.LevelScriptOrdered,
        order: 4, world: Forest, path: "Levels/Forest", id: "12", name: Orchard,
        stars: {type: KMatchThree.Core.LevelStars, 1: 10, 2: 20, 3: 30}, localizationKey: L4,
        chipBody: Plum, nodes: {{type: Kovalt.Nodes.LogNode, ID: 1}}})ks");
    ASSERT_TRUE(full);
    // A level that is written whole also stores the keys its text left out, here colorSettings and
    // extensions.
    EXPECT_THAT(KeysOf(*full), ElementsAre("type", "order", "world", "path", "id", "name", "stars",
                                           "colorSettings", "localizationKey", "chipBody",
                                           "extensions", "nodes", "connections"));
    LevelScriptOrderedPreviews previews;
    // The second level has nothing set, to show that an empty one is written and read back as
    // well.
    previews.scripts = {full, std::make_shared<LevelScriptOrdered>()};

    // Writing the list cuts each level down to its header, and this must be undone afterwards: a
    // level left in preload mode would lose its nodes at its next full save.
    const std::string text = Serializator::ToTextData(previews);
    EXPECT_FALSE(full->preloadMode);
    EXPECT_EQ(full->GetNodes().size(), 1) << "writing the previews changed the level";
    const auto written = EntriesOf(previews);
    ASSERT_EQ(written.size(), 2);
    // The first entry is the list's type and the second its scripts, with one child for each of
    // the two levels.
    ASSERT_EQ(written[1].childs.size(), 2);
    std::vector<std::string> keys;
    for (const auto& entry : written[1].childs.front().childs)
        keys.push_back(entry.key.value_or(""));
    // The header ends with localizationKey; chipBody, extensions, nodes and connections are left
    // out.
    EXPECT_THAT(keys, ElementsAre("type", "order", "world", "path", "id", "name", "stars",
                                  "colorSettings", "localizationKey"));

    // Neither text nor list carries a preview flag, so it is reading them through the list that
    // marks both levels as previews.
    const auto read = Read<LevelScriptOrderedPreviews>(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->scripts.size(), 2);
    const auto& level = *read->scripts.front();
    EXPECT_TRUE(level.IsPreview());
    EXPECT_TRUE(read->scripts.back()->IsPreview());
    EXPECT_EQ(std::tuple(level.order, level.worldName, level.ID, level.name, level.localizationKey),
              std::tuple(4, "Forest", "12", "Orchard", "L4"));
    EXPECT_EQ(std::tuple(level.stars->First, level.stars->Second, level.stars->Third),
              std::tuple(10, 20, 30));
    EXPECT_THAT(level.path, IsEmpty()) << "the game never reads the path";
    EXPECT_THAT(level.chipBody, IsEmpty());
    EXPECT_THAT(level.GetNodes(), IsEmpty());
    // A preview from the list keeps no text of its own, so loading it completely has to go to the
    // level's file.
    EXPECT_THAT(level.raw, IsEmpty());
}

TEST_F(LevelList, LevelsAreGroupedIntoWorldsInTheOrderTheirNamesFirstAppear) {
    const auto previews = Read<LevelScriptOrderedPreviews>(previewsFile);
    ASSERT_TRUE(previews);
    // The script of the unknown class is dropped whole. It leaves no null behind, which would show
    // here as "none".
    EXPECT_THAT(IDsOf(previews->scripts), ElementsAre("b1", "a1", "b2", "loose"));

    // The result of the grouping is stored in the static list first because Find, used below,
    // searches there.
    LevelWorld::All() = LevelWorld::Group(previews->scripts);
    const auto& worlds = LevelWorld::All();
    ASSERT_EQ(worlds.size(), 3);
    EXPECT_EQ(worlds[0]->name, "B");
    EXPECT_THAT(IDsOf(worlds[0]->levels), ElementsAre("b1", "b2"));
    EXPECT_EQ(worlds[1]->name, "A");
    EXPECT_EQ(worlds[2]->name, "");
    EXPECT_EQ(LevelWorld::Find("A"), worlds[1]);
    // The level without a world forms a world with an empty name, which can be found like the
    // others, while an unknown name gives null.
    EXPECT_EQ(LevelWorld::Find(""), worlds[2]);
    EXPECT_FALSE(LevelWorld::Find("C"));

    const LevelWorld& b = *worlds[0];
    // Positions count from 1, so in a world of two levels 1 and 2 are found, and -1, 0 and 3 give
    // null.
    EXPECT_THAT(IDsOf({b.GetLevel(-1), b.GetLevel(0), b.GetLevel(1), b.GetLevel(2), b.GetLevel(3)}),
                ElementsAre("none", "none", "b1", "b2", "none"));
    // Here the number is the stored order and not the position. Order 3 in world B belonged to the
    // script of the unknown class, so nothing is found for it.
    EXPECT_THAT(IDsOf({b.FindByOrder(2), b.FindByOrder(3)}), ElementsAre("b2", "none"));
}

// A level card with two labels of its number and one of its best score.
class LevelSelection : public BoardRecords {
protected:
    void SetUp() override {
        Launch(R"(Card: {children: {
            Number: {WorldLabel: {}, LabelFormat: {id: LevelNumber, registerOnLaunch: true}},
            Corner: {WorldLabel: {}, LabelFormat: {id: LevelNumber, registerOnLaunch: true}},
            Best: {WorldLabel: {}, LabelFormat: {id: Score, registerOnLaunch: true}}}})");
    }

    // A label whose word was not given yet is listed as "unset", which keeps it apart from one
    // that shows "0".
    static std::vector<std::string> Shown(std::string_view id) {
        std::vector<std::string> words;
        for (const auto& label : Behaviour::GetAllByID<LabelFormat>(id))
            words.push_back(label->GetWord("value").value_or("unset"));
        return words;
    }
};

TEST_F(LevelSelection, ShowsTheLevelsNumberAndItsBestScoreOfItsWorld) {
    LevelScriptOrdered level;
    level.order = 7;
    level.ID = "12";
    const auto progress = Meta::LevelProgressModule::Get();
    // With false the record is just looked up, with true it is made when missing. The check shows
    // that no record of this world exists before the selection.
    ASSERT_FALSE(progress->GetWorldPropgress("", false));

    // The world without a name is a world like any other.
    level.OnSelect();
    // Both labels with the ID get the level's order, 7, and not its ID, "12".
    EXPECT_THAT(Shown("LevelNumber"), ElementsAre("7", "7"));
    // Without a stored score the label shows 0.
    EXPECT_THAT(Shown("Score"), ElementsAre("0"));
    const auto world = progress->GetWorldPropgress("", false);
    ASSERT_TRUE(world) << "selecting made no record of the world";

    world->SetBestScore("12", 340);
    // The same level ID gets a higher score in another world. If the score were looked up by the
    // ID alone, 999 could appear instead of 340.
    progress->GetWorldPropgress("Forest", true)->SetBestScore("12", 999);
    level.OnSelect();
    EXPECT_THAT(Shown("Score"), ElementsAre("340"));
}

} // namespace
} // namespace KMatchThree::BoardTesting
