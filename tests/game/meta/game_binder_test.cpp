/*
 * Taps the buttons of a level's screen and checks which level runs and which page shows
 * afterwards. Results arrive over the following frames, so Settle stands between a tap and the
 * checks that read its effect. Buttons are addressed by a key that several of them may share, and
 * one added after the launch stays unbound.
 */
#include "framework/behaviours/button.h"
#include "game/meta/game_binder.h"
#include "level_run.h"

namespace KMatchThree::Meta {
namespace {

using testing::IsEmpty;

using GameBinderTest = LevelRun;

// Reads the counter of the script's first AttentionNode. A script without one makes at(0) throw,
// which fails the test.
int Launches(const LevelScriptBase& script) {
    return script.GetNodes<AttentionNode>().at(0)->launches;
}

TEST_F(GameBinderTest, TheStandardButtonsOfTheSceneLeadOutOfTheLevel) {
    const auto level = Level("Orchard", 1);
    PuzzleSpace::Start(level);
    Settle();
    // Both buttons of one key restart.
    Tap(ObjectAt("Screen/Restart"));
    Settle();
    Tap(ObjectAt("Screen/Restart2"));
    Settle();
    // One start and two restarts make 3 launches, all counted on the same script object.
    EXPECT_EQ(Launches(*level), 3);
    EXPECT_EQ(Running(), level);

    Tap(ObjectAt("Screen/Pause"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Pause");
    Tap(ObjectAt("Screen/Next"));
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 2));
    Tap(ObjectAt("Screen/Close"));
    Settle();
    EXPECT_THAT(LevelSpaces(), IsEmpty());
    EXPECT_EQ(CurrentPage(), "Map");
}

TEST_F(GameBinderTest, AButtonThatComesAfterTheLaunchIsNotBound) {
    PuzzleSpace::Start(Level("Orchard", 1));
    Settle();
    SceneObject& late = SceneObject::Create("Late", &ObjectAt("Screen"));
    Button& button = late.AddComponent<Button>();
    button.contextTag.ID = "Bind.Next";
    // The scene's own button and the late one make 2. The late one can thus be found by its key,
    // and what it lacks is the binding.
    ASSERT_EQ(Behaviour::GetAllByID<Button>("Bind.Next").size(), 2);

    // Raising the event directly leaves touch handling out of the test, so staying on level 1
    // means that no handler moved the game on.
    button.onClick.Raise();
    Settle();
    EXPECT_EQ(Running(), Level("Orchard", 1));
}

TEST_F(GameBinderTest, HidesAndShowsEveryButtonOfAKey) {
    SceneObject& first = ObjectAt("Screen/Restart");
    SceneObject& second = ObjectAt("Screen/Restart2");
    GameBinder::SetVisisbleButtons("Restart", false);
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_FALSE(second.IsActiveSelf());
    EXPECT_TRUE(ObjectAt("Screen/Next").IsActiveSelf());
    GameBinder::SetVisisbleButtons("Restart", true);
    EXPECT_TRUE(first.IsActiveSelf());
    EXPECT_TRUE(second.IsActiveSelf());
}

TEST_F(GameBinderTest, TheProcessingPanelCoversItsSiblingsWhileItIsOn) {
    SceneObject& cover = ObjectAt("Screen/Cover");
    EXPECT_FALSE(GameBinder::Processing());
    GameBinder::SetProcessing(true);
    EXPECT_TRUE(GameBinder::Processing());
    EXPECT_TRUE(cover.IsActiveSelf());
    // The last of n children has index n - 1, so the cover stands after all its siblings.
    EXPECT_EQ(cover.SiblingIndex(), ObjectAt("Screen").ChildCount() - 1);
    GameBinder::SetProcessing(false);
    EXPECT_FALSE(GameBinder::Processing());
    EXPECT_FALSE(cover.IsActiveSelf());
}

} // namespace
} // namespace KMatchThree::Meta
