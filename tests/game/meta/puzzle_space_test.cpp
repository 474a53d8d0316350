/*
 * Drives levels through the static calls of PuzzleSpace and checks what each leaves behind: the
 * level spaces, the running level, the map and the pages shown. A call only begins a change that
 * takes frames, so most checks follow a Settle, and the few made before it test what must happen
 * at once. `shownPages` collects page IDs in order; tests clear it before an action to see that
 * action's pages alone.
 */
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/features/life_system.h"
#include "game/board/level_events.h"
#include "game/meta/level_background.h"
#include "game/meta/level_map_location.h"
#include "game/meta/level_map_space.h"
#include "game/presentation/field_rect_controller.h"
#include "game/scripts/level_script_pipeline.h"
#include "level_run.h"

namespace KMatchThree::Meta {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using LevelRunTest = LevelRun;

// The count sits on the script's first AttentionNode, and at(0) throws when there is none. A
// preview has no nodes, so ask only after the level has been loaded.
int Launches(const LevelScriptBase& script) {
    return script.GetNodes<AttentionNode>().at(0)->launches;
}

TEST_F(LevelRunTest, ALevelIsLaunchedFromItsFullFileAndShowsItsScreenWhenItFirstNeedsThePlayer) {
    const auto level = Level("Orchard", 1);
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->IsPreview());
    EXPECT_THAT(level->GetNodes(), IsEmpty());

    PuzzleSpace::TryToStart(level);
    Settle();
    ASSERT_EQ(LevelSpaces().size(), 1);
    const auto space = LevelSpaces()[0];
    // The script from the level list is itself filled from the full file: the pointer taken before
    // the start is now the running level and no preview any more.
    EXPECT_FALSE(level->IsPreview());
    EXPECT_EQ(Running(), level);
    EXPECT_EQ(Launches(*level), 1);
    EXPECT_THAT(shownPages, ElementsAre("Loading", "Field"));

    const auto& context = *space->GetContext();
    EXPECT_TRUE(context.Get<FieldRectController>());
    EXPECT_TRUE(context.Get<SpaceCamera>());
    EXPECT_TRUE(context.Get<LevelScriptPipeline>());
    ASSERT_TRUE(space->scriptEvents);
    EXPECT_EQ(space->scriptEvents, context.GetArgument<LevelScriptEvents>());
    const auto cameraOperator = context.Get<CameraOperator>();
    ASSERT_TRUE(cameraOperator);
    // The player can neither move, zoom nor turn the level's camera, while control of it as such
    // stays on.
    EXPECT_FALSE(cameraOperator->allowToMove);
    EXPECT_FALSE(cameraOperator->allowToZoom);
    EXPECT_FALSE(cameraOperator->allowToRotate);
    EXPECT_TRUE(cameraOperator->allowToControl);

    // A later call for the player, such as a dialogue's, brings nothing up again.
    Page::Get("Pause")->Show();
    // Pause is on top by now. If each call for the player showed the level's screen, Field would
    // replace it.
    space->scriptEvents->onPlayerAttention.Raise();
    Settle();
    EXPECT_EQ(CurrentPage(), "Pause");
}

TEST_F(LevelRunTest, ALevelOfTheMapHasItsLocationBehindItsBoard) {
    const auto level = Level("Orchard", 1);
    PuzzleSpace::Start(level);
    Settle();
    EXPECT_FALSE(LevelSpaces().at(0)->GetContext()->Get<LevelBackground>());

    // Set after the first run, when the level is already loaded, so the second start has no file
    // to read over this value.
    level->background = LevelBackgroundInfo("Glade", 3);
    PuzzleSpace::Start(level);
    Settle();
    const auto background = LevelSpaces().at(0)->GetContext()->Get<LevelBackground>();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->info.name, "Glade");
    EXPECT_EQ(background->offset, 3);
    EXPECT_TRUE(background->locationBody);
}

TEST_F(LevelRunTest, AStartEndsTheLevelBeforeAndAnotherLaunchOfALevelFindsItLoaded) {
    PuzzleSpace::Start(Level("Orchard", 1));
    Settle();
    const auto first = LevelSpaces().at(0);
    PuzzleSpace::Start(Level("Orchard", 2));
    // Checked before Settle: the old space must end within the Start call itself, not some frames
    // later.
    EXPECT_FALSE(first->IsActual());
    Settle();
    EXPECT_EQ(LevelSpaces().size(), 1);
    EXPECT_EQ(Running(), Level("Orchard", 2));

    PuzzleSpace::Start(Level("Orchard", 1));
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 1));
    // The count is kept by the script and not by the space, so it reaches 2 only if the second
    // launch used the same loaded script again.
    EXPECT_EQ(Launches(*Level("Orchard", 1)), 2);
}

TEST_F(LevelRunTest, TheNextLevelIsTheNextOrderOfTheSameWorld) {
    const struct {
        std::shared_ptr<LevelScriptBase> running;
        std::shared_ptr<LevelScriptOrdered> next;
    } cases[] = {
        {Level("Orchard", 1), Level("Orchard", 2)},
        {Level("Orchard", 2), Level("Orchard", 3)},
        // Another world follows in the list, but has its own first level.
        {Level("Orchard", 3), nullptr},
        {Level("Grove", 1), Level("Grove", 2)},
        // A level of no world, such as a test tool's.
        {std::make_shared<LevelScriptBase>(), nullptr},
    };
    // Nothing runs yet, so there is no next level. This has to stand before the loop, which leaves
    // a level running.
    EXPECT_FALSE(PuzzleSpace::GetNextLevel());
    for (const auto& [running, next] : cases) {
        // No Close is needed between the cases, as each Start ends the level before it.
        PuzzleSpace::Start(running);
        Settle();
        EXPECT_EQ(PuzzleSpace::GetNextLevel(), next) << running->ToString();
        // HasNextLevel answers with a number, hence the comparison with 1 or 0.
        EXPECT_EQ(PuzzleSpace::HasNextLevel(), next ? 1 : 0) << running->ToString();
    }
}

TEST_F(LevelRunTest, WithoutAMapNextStartsTheNextLevelAndAfterTheLastEndsOnTheMap) {
    PuzzleSpace::Start(Level("Orchard", 2));
    Settle();
    shownPages.clear();
    PuzzleSpace::NextLevel();
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 3));
    // The first pair of pages is the way out of level 2 to the map, the second the start of level
    // 3. After level 3 only the first pair is left.
    EXPECT_THAT(shownPages, ElementsAre("Loading", "Map", "Loading", "Field"));

    shownPages.clear();
    PuzzleSpace::NextLevel();
    Settle();
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    EXPECT_THAT(shownPages, ElementsAre("Loading", "Map"));
    // The page Map can be shown without a map space, and ending a level does not create one.
    EXPECT_FALSE(Space::Find<LevelMapSpace>());
}

TEST_F(LevelRunTest, RestartPlaysTheLevelAgainAndCloseLeavesItForTheMap) {
    PuzzleSpace::Start(Level("Orchard", 1));
    Settle();
    const auto first = LevelSpaces().at(0);
    shownPages.clear();
    PuzzleSpace::Restart();
    Settle();
    EXPECT_FALSE(first->IsActual());
    EXPECT_EQ(Running(), Level("Orchard", 1));
    EXPECT_EQ(Launches(*Level("Orchard", 1)), 2);
    // No Map in between: a restart goes straight back into the level.
    EXPECT_THAT(shownPages, ElementsAre("Loading", "Field"));

    shownPages.clear();
    PuzzleSpace::Close();
    Settle();
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    EXPECT_THAT(shownPages, ElementsAre("Loading", "Map"));

    // Without a level there is nothing to restart, and a close still ends on the map.
    Page::Get("Field")->Show();
    PuzzleSpace::Restart();
    Settle();
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    // Field was put up above, so the Map found below can only come from this close.
    PuzzleSpace::Close();
    Settle();
    EXPECT_EQ(CurrentPage(), "Map");
}

TEST_F(LevelRunTest, AWayOutThatStartsWhileAnotherRunsEndsAtOnce) {
    PuzzleSpace::Start(Level("Orchard", 1));
    Settle();
    // Covers Field, so that finding Field at the end proves the restart ran through.
    Page::Get("LevelSelected")->Show();
    Settle();

    // As a double tap on the level's buttons: only the first is taken.
    PuzzleSpace::Restart();
    // No frames pass between the three calls, so the restart is still under way. Had this call
    // been taken, level 2 would run; had the close been, no level space would be left.
    PuzzleSpace::NextLevel();
    PuzzleSpace::Close();
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 1));
    EXPECT_EQ(LevelSpaces().size(), 1);
    EXPECT_EQ(CurrentPage(), "Field");

    // Once it has ended, the next one is taken again.
    PuzzleSpace::NextLevel();
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 2));
}

TEST_F(LevelRunTest, TheMapIsDisabledDuringALevelAndEnabledOnEveryWayBackToIt) {
    const auto map = Space::Create<LevelMapSpace>();
    // Switched on first, so that the start below has something to switch off.
    map->SetEnabled(true);

    PuzzleSpace::Start(Level("Orchard", 1));
    // Also before Settle: the map goes off with the start, not once the level is up.
    EXPECT_FALSE(map->IsEnabled());
    Settle();
    PuzzleSpace::Restart();
    Settle();
    EXPECT_FALSE(map->IsEnabled());
    PuzzleSpace::Close();
    Settle();
    EXPECT_TRUE(map->IsEnabled());

    PuzzleSpace::Start(Level("Orchard", 3));
    Settle();
    // Orchard ends at level 3, so this is a way back to the map too, and it must enable the same
    // map space rather than make a new one.
    PuzzleSpace::NextLevel();
    Settle();
    EXPECT_TRUE(map->IsEnabled());
    EXPECT_EQ(Space::Find<LevelMapSpace>(), map);
    EXPECT_EQ(CurrentPage(), "Map");
}

TEST_F(LevelRunTest, ALevelWhoseFileCannotBeLoadedLeadsBackToTheMap) {
    const auto map = Space::Create<LevelMapSpace>();
    map->SetEnabled(true);
    PuzzleSpace::TryToStart(Level("Grove", 2));
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("raw data")));
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    EXPECT_TRUE(map->IsEnabled());
    EXPECT_EQ(CurrentPage(), "Map");
    // The failed load leaves the script a preview, as it was before the start.
    EXPECT_TRUE(Level("Grove", 2)->IsPreview());
}

// With lives, on a scene that has no host for pop-ups.
class LevelRunWithLives : public LevelRun {
protected:
    // The data passed on adds the life system, which the plain LevelRun tests do without.
    LevelRunWithLives() : LevelRun("{items: {{type: Kovalt.Features.LifeSystem}}}") {}

    static const LifeSystemData& Lives() { return Integration::Get<LifeSystem>()->Lives(); }
};

TEST_F(LevelRunWithLives, ALevelNeverPlayedGivesItsLifeBackAndOneWithNobodyToAskGoesOn) {
    PuzzleSpace::TryToStart(Level("Grove", 2));
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("raw data")));
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    // The start locks a life for the level. As the level never came up, the lock has to be gone
    // and the count still full at 5.
    EXPECT_FALSE(Lives().lifeLock) << "It would be burnt at the next start";
    EXPECT_EQ(Lives().count, 5);

    PuzzleSpace::TryToStart(Level("Orchard", 1));
    Settle();
    ASSERT_TRUE(Lives().lifeLock);
    // With a life locked, leaving asks the player first. No host can show that question here, so
    // the level goes on and the life stays locked.
    PuzzleSpace::Close();
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 1));
    EXPECT_TRUE(Lives().lifeLock);
    EXPECT_EQ(Lives().count, 5);

    // The question did not stay open unseen, so the way out is free again.
    Integration::Get<LifeSystem>()->UnlockLife();
    // With the lock gone there is nothing to ask, so this close goes through. It would end at once
    // if the earlier one were still waiting for its answer.
    PuzzleSpace::Close();
    Settle();
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    EXPECT_EQ(CurrentPage(), "Map");
}

} // namespace
} // namespace KMatchThree::Meta
