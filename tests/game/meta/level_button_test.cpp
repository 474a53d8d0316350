/*
 * Follows a level button from the touch to the page it opens. A tap on an open level shows the
 * LevelSelected page and then plays the award clips of as many stars as the best score earned,
 * while a locked level shows nothing. The other cases look at the button's body alone: how it
 * squashes under a finger, and how it limits its stars and resets its number when it is pooled.
 */
#include "engine/drawing/camera.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/pages/page.h"
#include "game/presentation/level_complete_star.h"
#include "map_fixture.h"

namespace KMatchThree::MapTesting {
namespace {

using testing::ElementsAre;

constexpr auto scene = R"(
Selected:
  children:
    Star1: {LevelCompleteStar: {number: 1}, ContentAnimator: {clips: {Award: Award}}}
    Star2: {LevelCompleteStar: {number: 2}, ContentAnimator: {clips: {Award: Award}}}
    Star3: {LevelCompleteStar: {number: 3}, ContentAnimator: {clips: {Award: Award}}}
StartLevel: {Button: {id: StartLevel}}
)";

class LevelButtonTest : public MapFixture {
protected:
    LevelButtonTest() {
        // Added before the launch, because the animators of the scene name this clip. Its track
        // takes time to run, so a star that has just been awarded can be caught playing.
        AddFile("clips/stars.yaml", "Award: {tracks: {.: {position.x: {0: 0, 1: 1}}}}");
        LaunchMap(scene);
        // Notes for each page whether stars were already playing as it was shown. A plain
        // "LevelSelected" therefore proves that the award comes after the page.
        watch = Page::OnShow().Subscribe([this](const Page& page) {
            shown.push_back(page.ID() + (AwardedStars().empty() ? "" : " with stars"));
        });
    }

    static std::vector<int> AwardedStars() {
        std::vector<int> awarded;
        for (const int number : {1, 2, 3})
            if (ComponentAt<ContentAnimator>(fmt::format("Selected/Star{}", number)).IsPlaying())
                awarded.push_back(number);
        return awarded;
    }

    std::vector<std::string> shown;
    Subscription watch;
};

TEST_F(LevelButtonTest, ATapShowsTheLevelAndThenAwardsTheStarsOfItsBestScore) {
    // A score of 120 is worth two stars. With level 1 done, level 2 answers a tap while level 3 is
    // still locked.
    Score(1, 120);
    const auto space = OpenMap();
    // Drops the pages that were shown while the map opened.
    shown.clear();

    Tap(*space, {0, 10});
    EXPECT_THAT(shown, ElementsAre()) << "The locked level 3";

    Tap(*space, {0, 2});
    EXPECT_THAT(shown, ElementsAre("LevelSelected"));
    EXPECT_THAT(AwardedStars(), ElementsAre(1, 2));

    Page::Get("Map")->Show();
    Settle();
    shown.clear();
    Tap(*space, {2, 6});
    EXPECT_THAT(shown, ElementsAre("LevelSelected"));
    // Also shows that the two stars of level 1 do not carry over to the next level selected.
    EXPECT_THAT(AwardedStars(), ElementsAre()) << "Level 2 has no score";
}

TEST_F(LevelButtonTest, AButtonSquashesInTheFrameOfTheTouchAndComesBackWhenTheFingerLifts) {
    // Done, level 1 stands still: the current one bobs by this map's clip.
    Score(1, 120);
    const auto space = OpenMap();
    const auto button = ButtonOf(*space, 1);
    ASSERT_TRUE(button);
    // Reads the scale afresh at each call, so one lambda serves for the button at rest, pressed
    // and released.
    const auto scale = [&button] { return button->Body().ToHandle()->Object().LocalScale(); };
    const Vector3 rest = scale();
    const Vector2 screen = space->camera->EngineCamera()->WorldToScreen({0, 2});
    platform->TouchDown(screen);
    // A single frame is the point of the test: a longer wait would also accept a squash that comes
    // late.
    RunFrames(1);
    EXPECT_LT(scale().y, rest.y);
    platform->TouchUp(screen);
    RunFrames(1);
    EXPECT_EQ(scale(), rest);
}

TEST_F(LevelButtonTest, ABodyShowsAtMostThreeStarsAndForgetsItsNumberInThePool) {
    const auto body = AssetManager::Emit<LevelButtonBody>("Jar");
    std::vector<int> stars;
    // Counts outside 0 to 3 are clamped: -1 shows no star and 5 shows three.
    for (const int count : {-1, 0, 2, 5}) {
        body->SetStars(count);
        stars.push_back(static_cast<int>(std::ranges::count_if(
            body->stars, [](const auto& star) { return star->IsActiveSelf(); })));
    }
    EXPECT_THAT(stars, ElementsAre(0, 0, 2, 3));

    body->SetText("7");
    EXPECT_EQ(body->labels[0]->GetWord("number"), "7");
    body->Kill();
    // The word must be empty again once the body is back in the pool, or the next button made from
    // it could show the old 7.
    EXPECT_EQ(body->labels[0]->GetWord("number"), "");
}

} // namespace
} // namespace KMatchThree::MapTesting
