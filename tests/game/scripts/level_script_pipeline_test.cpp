/*
 * Follows a score from the moment it is added to the moment the screen has caught up with it. The
 * pipeline, once added to a space, puts an event hub and a score into the space's context and sets
 * up the label, the bar and the notch of the second star. The test then adds points and runs frame
 * by frame, recording the shown number and the frame in which the notch's clip starts.
 */
#include "engine/scene/rect_transform.h"
#include "framework/animation/content_animator.h"
#include "framework/labels/label_format.h"
#include "framework/spaces/space.h"
#include "game/board/level_events.h"
#include "game/game_module.h"
#include "game/gameplay/score.h"
#include "game/scripts/level_script_pipeline.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

struct Level : Space {
    Routine Complete() override { return {}; }
};

// The score's label, its bar 300 wide and the notch of the second star, as a level's screen has
// them, with two labels that are not the score's.
constexpr auto scene = R"(
Screen:
  Canvas: {}
  children:
    Score: {RectTransform: {}, Label: {}, LabelFormat: {id: Field.Score, format: "{value}"}}
    Other: {RectTransform: {}, Label: {}, LabelFormat: {id: Score, format: "{value}"}}
    Bar:
      RectTransform: {size: [300, 40]}
      ScoreBar: {id: Field.ScoreBar, fillRect: Fill}
      children:
        Fill: {RectTransform: {}}
        Notch: {RectTransform: {}, StarNotch: {id: Field.StarNotch, index: 2}, ContentAnimator: {clips: {Fill: Grow}}})";

class ScorePipeline : public FrameworkTest {
protected:
    ScorePipeline() {
        RegisterGame();
        GameModule().AddClass<Level, Space>("Test.Level");
        // The notch's animator names the clip Grow, so its file is added before the scene is
        // launched.
        AddFile("clips/score.yaml", "Grow: {tracks: {.: {scale.x: {0: 1, 1: 2}}}}");
        Launch(scene);
        space = Space::Create<Level>();
        space->SetEnabled(true);
    }

    std::string Shown(std::string_view path = "Screen/Score") const {
        return ComponentAt<LabelFormat>(path).GetWord("value").value_or("-");
    }

    std::shared_ptr<Level> space;
};

TEST_F(ScorePipeline, GivesTheSpaceANewHubAndAScoreAndCountsTheShownScoreUpAFrameAtATime) {
    const auto earlier = std::make_shared<LevelScriptEvents>();
    // A hub is already in place, so the check below can tell a replaced hub from a reused one.
    space->GetContext()->SetArgument(earlier);
    const auto pipeline = GameEntity::New<LevelScriptPipeline>();
    // The thresholds are set before the pipeline joins the space, as the score it puts there
    // carries them.
    pipeline->stars = std::make_shared<LevelStars>(50, 100, 200);
    space->AddItem(pipeline);

    const auto events = space->GetContext()->GetArgument<LevelScriptEvents>();
    ASSERT_TRUE(events);
    EXPECT_NE(events, earlier);
    const auto score = space->GetContext()->Get<Score>();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->Stars().Second, 100);
    EXPECT_EQ(Shown(), "0");
    // That of another ID still shows its bare word.
    EXPECT_EQ(Shown("Screen/Other"), "value");
    EXPECT_FALSE(ObjectAt("Screen/Bar/Fill").IsActiveSelf());
    // The notch stands at its threshold's share of the last one: 100 of 200 on a bar 300 wide is
    // 150.
    EXPECT_EQ(ObjectAt("Screen/Bar/Notch").Rectangle()->AnchoredPosition().x, 150);

    int announced = 0;
    const Subscription watch =
        events->onAddScore.Subscribe([&](int points) { announced += points; });
    // The points are announced in full at once, while the label needs many frames to show them.
    score->AddScore(100);
    EXPECT_EQ(announced, 100);
    std::vector<int> shown;
    int filledAt = 0;
    for (int frame = 1; frame <= 50; ++frame) {
        RunFrames();
        shown.push_back(std::stoi(Shown()));
        // The first frame with the clip playing is kept; later ones do not overwrite it.
        if (!filledAt && ComponentAt<ContentAnimator>("Screen/Bar/Notch").IsPlaying("Fill"))
            filledAt = frame;
    }
    // The steps shrink as the shown number nears the score: 6, then 5 three times, then 4.
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 5), ElementsAre(6, 11, 16, 21, 25));
    EXPECT_EQ(shown[42], 99);
    // Index 43 is frame 44, as frames count from 1. The number reaches the threshold of 100 there,
    // and the notch's clip starts in that same frame and not when the points were added.
    EXPECT_EQ(shown[43], 100);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(filledAt, 44);
    EXPECT_NEAR(ObjectAt("Screen/Bar/Fill").Rectangle()->Size().x, 150, .01f);
}

} // namespace
} // namespace KMatchThree
