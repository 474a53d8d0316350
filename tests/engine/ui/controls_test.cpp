/*
 * Drives a toggle, a slider and a scroll view with simulated touches, wheel turns and direct
 * setter calls, then checks where their rectangles end up and which changes their listeners hear.
 * Each fixture or test builds its scene from text and looks the control up by its path. Positions
 * count from the middle of the UI, and an expected rectangle is given as x and y of its lower left
 * corner, then width and height.
 */
#include "engine/app/frame_time.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/support/ui_test.h"

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

using ToggleTest = UITest;

TEST_F(ToggleTest, FlipsOnAClickAndReportsOnlyChanges) {
    StartUI(R"(
Switch:
  RectTransform: {size: 100}
  ImageView: {}
  Toggle: {mark: Tick}
  children: {Tick: {}})");
    auto& toggle = ComponentAt<Toggle>("UI/Switch");
    std::vector<bool> heard;
    const auto listener = toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(toggle.mark->IsActiveSelf());

    Tap(At(0, 0));
    EXPECT_TRUE(toggle.mark->IsActiveSelf());
    // Only the first tap reaches `heard`: this call sets the value it already has, the next one is
    // silent by design, and the last tap meets a toggle that no longer reacts.
    toggle.SetOn(true);
    toggle.SetOnSilently(false);
    toggle.interactable = false;
    Tap(At(0, 0));
    EXPECT_FALSE(toggle.mark->IsActiveSelf());
    EXPECT_THAT(heard, ElementsAre(true));
}

class SliderTest : public UITest {
protected:
    SliderTest() {
        StartUI(R"(
Volume:
  RectTransform: {size: [480, 80]}
  ImageView: {}
  Slider: {range: [10, 50], value: 20, fill: Track/Fill, knob: Track/Knob}
  children:
    Track:
      RectTransform: {size: [400, 20]}
      children:
        Fill: {RectTransform: {anchor: fill}}
        Knob: {RectTransform: {size: 80}})");
        slider = ComponentAt<Slider>("UI/Volume");
        listener = slider->onValueChanged.AddListener([&](float to) { heard.push_back(to); });
    }

    Handle<Slider> slider;
    std::vector<float> heard;
    Subscription listener;
};

TEST_F(SliderTest, JumpsToAPressOnTheTrackAndFollowsTheFingerToItsEnds) {
    // The track runs from -200 to 200, so a press at 100 is at 300 / 400 = 0.75 of it, which gives
    // 10 + 0.75 * 40 = 40. The knob, 80 wide, is then centered on 100.
    Down(At(100, 0));
    EXPECT_THAT(PlaceOf("UI/Volume/Track/Fill"), IsAbout({-200, -10, 300, 20}));
    EXPECT_THAT(PlaceOf("UI/Volume/Track/Knob"), IsAbout({60, -40, 80, 80}));
    Move(At(105, 0));
    // Beyond the track's end the value is held at 50. The next move stays beyond it and so adds no
    // second 50, while the lift at -900 still counts as a move, to 10.
    Move(At(300, 400));
    Move(At(400, 400));
    Up(At(-900, 0));
    EXPECT_THAT(heard, ElementsAre(FloatNear(40, .01), FloatNear(40.5, .01), 50, 10));
}

TEST_F(SliderTest, AKnobGrabbedOffItsMiddleDoesNotJump) {
    // The value 20 puts the knob's middle at -100, so this press is 30 off it. That distance is
    // kept: the finger at 30 means a knob at 0, which is the value 30.
    Down(At(-70, 0));
    Move(At(30, 0));
    EXPECT_THAT(heard, ElementsAre(FloatNear(30, .01)));
}

TEST_F(SliderTest, FitsItsValueSilently) {
    slider->SetValueSilently(30.6f);
    // Rounds 30.6 to 31. NAN is then ignored, and 31.4 rounds to the 31 that is already there, so
    // none of it is a change to report.
    slider->SetWholeNumbers(true);
    slider->SetValue(NAN);
    slider->SetValue(31.4f);
    EXPECT_EQ(slider->Value(), 31);
    slider->interactable = false;
    Tap(At(190, 0));

    // With its limits reversed the range shrinks to its first number, 3, and the fill gets a width
    // of 0 rather than a division by zero.
    slider->SetRange(3, -3);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_THAT(PlaceOf("UI/Volume/Track/Fill"), IsAbout({-200, -10, 0, 20}));
    EXPECT_THAT(heard, ElementsAre());
}

// A view 600 high on content 3000 high.
class ScrollViewTest : public UITest {
protected:
    ScrollViewTest() {
        StartUI(R"(
View:
  RectTransform: {size: 600}
  ImageView: {}
  ScrollView: {}
  children: {Content: {RectTransform: {size: [600, 3000]}}})");
        view = ComponentAt<ScrollView>("UI/View");
    }

    // Ends with the finger still down, moving at 1200 design pixels a second.
    void Swipe() {
        Down(At(0, -200));
        for (int step = 1; step <= 20; ++step)
            Move(At(0, -200 + step * 20));
    }

    Handle<ScrollView> view;
};

TEST_F(ScrollViewTest, FollowsTheFingerAndStaysWhereThatRested) {
    EXPECT_THAT(PlaceOf("UI/View/Content"), IsAbout({-300, -2700, 600, 3000}));
    Swipe();
    // The rest before the lift lets the measured speed die away; without it the lift would start a
    // glide.
    RunFrames(20);
    Up(At(0, 200));
    RunFrames(20);
    // The first step of the swipe is within the threshold.
    EXPECT_THAT(PlaceOf("UI/View/Content"), IsAbout({-300, -2700 + 380, 600, 3000}));
}

TEST_F(ScrollViewTest, GlidesEquallyFarAtAnyFrameRateWhileTheGameIsPaused) {
    // A glide that ran on scaled time would stand still here.
    FrameTime::SetScale(0);
    for (const int rate : {10, 60}) {
        view->SetOffset(0);
        Swipe();
        Up(At(0, 200));
        RunFrames(3 * rate, 1.f / rate);
        // The drag brings 380 and the glide about 400 more, whether it is computed in 30 frames or
        // in 180.
        EXPECT_NEAR(view->Offset(), 780, 5);
    }
}

TEST_F(ScrollViewTest, ATouchStopsTheGlideAndACanceledDragStartsNone) {
    Swipe();
    Up(At(0, 200));
    const float caughtAt = view->Offset();
    Tap(At(0, 0));
    EXPECT_EQ(view->Offset(), caughtAt);

    Swipe();
    // Losing the focus cancels the drag, so the 380 that it covered remain but its speed is
    // dropped.
    platform->SetFocus(false);
    RunFrames(5);
    EXPECT_NEAR(view->Offset(), caughtAt + 380, .1);
}

TEST_F(ScrollViewTest, GivesAtItsEndsAndSpringsBack) {
    Down(At(0, 250));
    Move(At(0, -650));
    // The finger pulls 900 past the start, yet the content gives by less than 200.
    EXPECT_THAT(view->Offset(), testing::AllOf(testing::Lt(-100), testing::Gt(-200)));
    RunFrames(20);
    Up(At(0, -650));
    RunFrames(60);
    EXPECT_EQ(view->Offset(), 0);

    // The furthest offset is 3000 - 600 = 2400. The swipe reaches 2280, and a glide of some 400
    // carries it over the end, from where it has to come back to exactly 2400.
    view->SetOffset(1900);
    Swipe();
    Up(At(0, 200));
    RunFrames(8);
    EXPECT_GT(view->Offset(), 2400);
    RunFrames(60);
    EXPECT_EQ(view->Offset(), 2400);
}

TEST_F(ScrollViewTest, StaysWithinItsContentUnderTheWheelAndWhenThatShrinks) {
    std::vector<float> heard;
    const auto listener = view->onScrolled.AddListener([&](float to) { heard.push_back(to); });
    platform->MouseMove(At(0, 0));
    // The first notch pushes against the start and changes nothing. Two notches the other way move
    // by 120 each, and a hundred stop at 2400.
    for (const float notches : {1, -2, -100}) {
        platform->MouseWheel(notches);
        RunFrames();
    }
    view->SetOffsetSilently(1000);
    // Content lower than the view leaves no room to scroll, so the offset falls from 1000 to 0,
    // which is reported once. The swipe then moves nothing.
    ObjectAt("UI/View/Content").Rectangle()->SetSize({600, 200});
    Swipe();
    EXPECT_THAT(heard, ElementsAre(240, 2400, 0));
    EXPECT_THAT(PlaceOf("UI/View/Content"), IsAbout({-300, 100, 600, 200}));
}

TEST_F(ScrollViewTest, ScrollsSidewaysAndStartsOverWhenShownAgain) {
    view->isHorizontal = true;
    ObjectAt("UI/View/Content").Rectangle()->SetSize({900, 600});
    ObjectAt("UI/View/Content").Rectangle()->SetAnchoredPosition({0, 0});
    Down(At(0, 0));
    // The left edge goes from -300 to -400. The 40 upwards are ignored, as the view scrolls along
    // one axis.
    Move(At(-100, 40));
    EXPECT_THAT(PlaceOf("UI/View/Content"), IsAbout({-400, -300, 900, 600}));

    // Hiding the view ends its drag, so the finger that is still down cannot move it after it is
    // shown again.
    view->Object().SetActive(false);
    view->Object().SetActive(true);
    RunFrames(5);
    Up(At(-150, 40));
    RunFrames(5);
    EXPECT_EQ(view->Offset(), 0);
}

} // namespace
} // namespace Kovalt
