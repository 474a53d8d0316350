/*
 * Checks what the game sets up around its levels: the list of worlds, the debug actions and the
 * about label. Debug actions are run through the panel's entries, as a tester would do it, and
 * judged by the progress data or the page they leave behind. Most cases use the level run's
 * fixture, while the test map needs the map's own.
 */
#include "engine/platform/platform.h"
#include "framework/app/app.h"
#include "framework/behaviours/behaviour.h"
#include "framework/debug/debug_messages.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/label_format.h"
#include "game/meta/initial_point.h"
#include "game/meta/level_progress.h"
#include "level_run.h"
#include "map_fixture.h"

namespace KMatchThree::Meta {
namespace {

using testing::ElementsAre;

using InitialPointTest = LevelRun;

// Finds the entry by name and group and runs it if its message is an action. A failed assertion
// returns from this helper alone, so the calling test goes on to its own checks.
void RunDebugAction(std::string_view name) {
    const auto entry = DebugPanel::GetEntry(name, InitialPoint::debugGroup);
    const auto action = std::dynamic_pointer_cast<DebugPanel::ActionMessage>(entry->message);
    ASSERT_TRUE(action) << name;
    action->Run();
}

TEST_F(InitialPointTest, TheLevelListHasAWorldForEachNameWhereItFirstAppears) {
    std::vector<std::string> names;
    for (const auto& world : LevelWorld::All())
        names.push_back(world->name);
    EXPECT_THAT(names, ElementsAre("Orchard", "Grove"));
    std::vector<int> orders;
    for (const auto& level : LevelWorld::Find("Orchard")->levels) {
        orders.push_back(level->order);
        EXPECT_TRUE(level->IsPreview());
    }
    EXPECT_THAT(orders, ElementsAre(1, 2, 3));
}

TEST_F(InitialPointTest, UnlockingAllLevelsCompletesThoseThatAreNotAndKeepsTheScoresOfTheOthers) {
    const auto progress = LevelProgressModule::Get();
    const auto orchard = progress->GetWorldPropgress("Orchard", true);
    orchard->SetBestScore("2", 70);
    // A stored score of 0 counts as not completed, just like level 1, which gets no score here.
    // Both must end at 1, while level 2 keeps its 70.
    orchard->SetBestScore("3", 0);
    // Had the scores above marked the data dirty, the last check would pass without the action
    // having done so.
    ASSERT_FALSE(Kovalt::Core::App::GetData().IsDirty());

    RunDebugAction("Unlock All Levels");
    EXPECT_EQ(orchard->GetBestScore("1"), 1);
    EXPECT_EQ(orchard->GetBestScore("2"), 70);
    EXPECT_EQ(orchard->GetBestScore("3"), 1);
    // No score was set in Grove, so this shows that the action reaches beyond the world prepared
    // above.
    EXPECT_EQ(progress->GetWorldPropgress("Grove", false)->GetBestScore("G2"), 1);
    EXPECT_TRUE(Kovalt::Core::App::GetData().IsDirty());
}

TEST_F(InitialPointTest, TheAboutLabelNamesTheGameItsMakerAndItsVersion) {
    const ApplicationInfo& info = Platform::Current().Info();
    const auto label = Behaviour::GetByID<LabelFormat>("Copyright");
    ASSERT_TRUE(label);
    // The words are compared with the platform's own info, not with fixed texts, so a new version
    // number needs no change here.
    EXPECT_EQ(label->GetWord("appname"), info.productName);
    EXPECT_EQ(label->GetWord("company"), info.companyName);
    EXPECT_EQ(label->GetWord("version"), info.version);
}

class TestLevelsMap : public MapTesting::MapFixture {};

TEST_F(TestLevelsMap, OpensFromTheDebugPanel) {
    LaunchMap();
    RunDebugAction("Open Test Levels Map");
    Settle();
    EXPECT_EQ(LevelMapSpace::NextLevelMapID(), "TestLevels");
    EXPECT_TRUE(Space::Find<LevelMapSpace>());
    EXPECT_EQ(Page::GetCurrent()->ID(), "Map");
}

} // namespace
} // namespace KMatchThree::Meta
