/*
 * Checks the score bar and its star notches in a small scene written as text. The fixture launches
 * the scene with two one-second clips, and the tests then call the widgets directly and read back
 * widths, positions and playing clips. Frames run between the scores, so that each reading begins
 * with the animator at rest.
 */
#include "engine/scene/rect_transform.h"
#include "framework/animation/content_animator.h"
#include "game/game_module.h"
#include "game/scripts/level_stars.h"
#include "game/ui/score_bar.h"
#include "game/ui/star_notch.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

// A bar 300 wide with its fill and three notches, and a notch that stands on no bar.
constexpr auto scene = R"(
Screen:
  Canvas: {}
  children:
    Bar:
      RectTransform: {size: [300, 40]}
      ScoreBar: {fillRect: Fill, widthMin: 20}
      children:
        Fill: {RectTransform: {}}
        First: {RectTransform: {}, StarNotch: {}, ContentAnimator: {clips: {Fill: Grow, Rollback: Shrink}}}
        Second: {RectTransform: {}, StarNotch: {index: 2}, ContentAnimator: {clips: {Fill: Grow, Rollback: Shrink}}}
        Third: {RectTransform: {}, StarNotch: {index: 3}}
Loose: {position: [7, 0], StarNotch: {index: 2}})";

class ScoreWidgets : public FrameworkTest {
protected:
    ScoreWidgets() {
        RegisterGame();
        AddFile("clips/widgets.yaml", R"(
Grow: {tracks: {.: {scale.x: {0: 1, 1: 2}}}}
Shrink: {tracks: {.: {scale.x: {0: 2, 1: 1}}}})");
        Launch(scene);
    }

    float FillWidth() const { return ObjectAt("Screen/Bar/Fill").Rectangle()->Size().x; }
};

TEST_F(ScoreWidgets, ABarFillsItsShareOfTheFrameAndKeepsItsLeastWidthForAnyPoint) {
    auto& bar = ComponentAt<UI::ScoreBar>("Screen/Bar");
    struct Case {
        float value;
        float widthMin;
        // Negative for a hidden fill.
        float width;
    };
    // The fill grows from its least width to the bar's 300: .5 gives 20 + 280 * .5 = 160, and .01
    // gives 22.8. Above 1 it stops at 300; zero, negative values and NaN hide it. A negative least
    // width counts as 0, so -40 at .5 gives 150.
    for (const auto& [value, widthMin, width] :
         {Case{.5f, 20, 160}, Case{.01f, 20, 22.8f}, Case{1, 20, 300}, Case{2, 20, 300},
          Case{0, 20, -1}, Case{-.5f, 20, -1},
          Case{std::numeric_limits<float>::quiet_NaN(), 20, -1}, Case{.5f, -40, 150}}) {
        bar.widthMin = widthMin;
        bar.SetFillValue(value);
        const bool shown = ObjectAt("Screen/Bar/Fill").IsActiveSelf();
        EXPECT_EQ(shown, width >= 0) << value;
        if (shown && width >= 0)
            EXPECT_NEAR(FillWidth(), width, .01f) << value;
    }
}

TEST_F(ScoreWidgets, ANotchStandsAtItsThresholdAndPlaysOnlyWhenTheScoreCrossesIt) {
    const LevelStars stars(50, 100, 200);
    std::vector<float> places;
    for (const char* const path : {"Screen/Bar/First", "Screen/Bar/Second", "Screen/Bar/Third"}) {
        ComponentAt<UI::StarNotch>(path).Place(stars);
        places.push_back(ObjectAt(path).Rectangle()->AnchoredPosition().x);
    }
    // The last threshold takes the bar's full width, so 50 of 200 stands at 75 and 100 of 200 at
    // 150.
    EXPECT_THAT(places, ElementsAre(75, 150, 300));
    auto& loose = ComponentAt<UI::StarNotch>("Loose");
    // With no bar around it, the notch still takes its threshold but keeps its position.
    loose.Place(stars);
    EXPECT_EQ(loose.targetScore, 100);
    EXPECT_EQ(ObjectAt("Loose").LocalPosition().x, 7);

    auto& notch = ComponentAt<UI::StarNotch>("Screen/Bar/Second");
    const auto& animator = ComponentAt<ContentAnimator>("Screen/Bar/Second");
    EXPECT_FALSE(animator.IsPlaying());
    std::vector<std::string> clips;
    // The threshold here is 100, and reaching it exactly counts. 150 and 0 stay on the side where
    // the score already was, so they start nothing. The 30 frames of .05 make 1.5 seconds, longer
    // than either clip.
    for (const int score : {99, 100, 150, 20, 0, 100}) {
        notch.OnChangeScore(score);
        clips.push_back(animator.IsPlaying("Fill") ? "Fill"
                        : animator.IsPlaying()     ? "Rollback"
                                                   : "-");
        // Each clip ends before the next score comes.
        RunFrames(30, .05f);
    }
    EXPECT_THAT(clips, ElementsAre("-", "Fill", "-", "Rollback", "-", "Fill"));
}

} // namespace
} // namespace KMatchThree
