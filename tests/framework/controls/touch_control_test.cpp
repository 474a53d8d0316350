/*
 * Drives TouchControl with a simulated finger or mouse and compares the exact order of its calls.
 * Events and the provider write words into one shared string; Play runs frames and takes that
 * string, so each expectation covers just the frames since the last one. A press off the UI starts
 * a story that runs through begin, touch and end, and release follows once no story is left.
 */
#include "engine/core/errors.h"
#include "engine/drawing/camera.h"
#include "framework/controls/touch_control.h"
#include "framework/routines/global_coroutine.h"
#include "tests/support/framework_test.h"
#include "tests/support/pointers.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

// Frames of this length add up without rounding.
constexpr float frame = 1.f / 32;

// A world unit is 128 pixels, and the bar covers the top quarter of the screen.
constexpr auto scene = R"(
Rig:
  position: [100, 100]
  children:
    Eye: {position: [1, 2], Camera: {halfHeight: 5}}
Screen:
  Canvas: {}
  children:
    Bar: {RectTransform: {anchor: top edge, size: [0, 480]}, ImageView: {}}
)";
constexpr Vector2 middle{360, 640};
// Above 960, the lower edge of the bar, so a press here lands on the UI.
constexpr Vector2 onBar{360, 1200};

struct Provider final : ITouchControlProvider {
    explicit Provider(std::string& calls) : calls(&calls) {}

    void Control(std::span<TouchStory> touches) override {
        *calls += "control" + std::to_string(touches.size()) + ' ';
        FailIfFaulty();
    }
    void OnReleaseControl() override {
        *calls += "release ";
        FailIfFaulty();
    }
    bool IsAliveControls() const override { return isAlive; }
    bool IsControl() const override { return isInControl; }
    void ScrollControl(float amount) override {
        scrolls.push_back(amount);
        FailIfFaulty();
    }

    // Called last in each callback, so that the call is on record before it throws.
    void FailIfFaulty() const {
        if (isFaulty)
            throw Error("Faulty provider");
    }

    std::string* calls;
    std::vector<float> scrolls;
    bool isAlive = true;
    bool isInControl = true;
    bool isFaulty = false;
};

class TouchControlTest : public FrameworkTest {
protected:
    explicit TouchControlTest(PointerKind kind)
        : FrameworkTest({.width = 720, .height = 1280, .isMobile = kind == PointerKind::Finger}) {
        Launch(scene);
        control->controlCamera = ComponentAt<Camera>("Rig/Eye");
        Record(control->onTouchBegin, "begin ");
        Record(control->onTouch, "touch ");
        Record(control->onTouchEnd, "end ");
        Record(control->onTouchClick, "click ");
        routine = GlobalCoroutine::Run(control->ControlRoutine(provider));
        // A control that has just become available keeps quiet for seven of these frames. They are
        // spent here so that a test's first frame already counts.
        RunFrames(7, frame);
    }

    void Record(Event<const TouchStory&>& event, const char* word) {
        event
            .Subscribe([this, word](const TouchStory& story) {
                calls += word;
                last = story;
            })
            .Detach();
    }

    // What was called in so many frames.
    std::string Play(int frames = 1) {
        RunFrames(frames, frame);
        return std::exchange(calls, {});
    }

    // Declared before the provider, which writes into it through a pointer.
    std::string calls;
    TouchStory last;
    TestPointer pointer{*platform};
    std::shared_ptr<Provider> provider = std::make_shared<Provider>(calls);
    std::shared_ptr<TouchControl> control = std::make_shared<TouchControl>();
    RunningRoutine routine;
};

// Runs each of its tests with a finger and with a mouse. GetParam works in the constructor because
// GoogleTest sets the parameter before it builds the fixture.
struct PointerControl : testing::WithParamInterface<PointerKind>, TouchControlTest {
    PointerControl() : TouchControlTest(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(, PointerControl, testing::Values(PointerKind::Finger, PointerKind::Mouse),
                         NameOfPointer);

struct FingerControl : TouchControlTest {
    FingerControl() : TouchControlTest(PointerKind::Finger) {}
};

struct MouseControl : TouchControlTest {
    MouseControl() : TouchControlTest(PointerKind::Mouse) {}
};

TEST_P(PointerControl, TellsAStoryFromDownToUp) {
    int idleFrames = 0;
    const Subscription watch = control->onNonTouch.Subscribe([&] { ++idleFrames; });

    pointer.Down(middle);
    EXPECT_EQ(Play(), "begin touch control1 ");
    EXPECT_TRUE(last.IsBegan() && !last.IsChanged() && !last.IsComplete());
    // The rig stands at (100, 100), yet the middle maps to (1, 2), the camera's place within the
    // rig.
    EXPECT_EQ(last.beginWorldPosition, Vector2(1, 2));

    pointer.Move(middle + Vector2(0, 160));
    EXPECT_EQ(Play(), "touch control1 ");
    EXPECT_FALSE(last.IsBegan() || last.isOverUI);

    pointer.Up(middle + Vector2(0, 480));
    EXPECT_EQ(Play(), "touch end control1 release ");
    EXPECT_TRUE(last.isOverUI && !last.isCanceled);
    // Begun in the first frame, ended in the third. The last step is 480 - 160 = 320 pixels or 2.5
    // units; the whole way is 480 pixels or 3.75 units.
    EXPECT_EQ(last.DeltaTime(), 2 * frame);
    EXPECT_EQ(last.deltaScreenPosition, Vector2(0, 320));
    EXPECT_EQ(last.deltaWorldPosition, Vector2(0, 2.5f));
    EXPECT_EQ(last.completeDeltaScreenPosition, Vector2(0, 480));
    EXPECT_EQ(last.completeDeltaWorldPosition, Vector2(0, 3.75f));

    EXPECT_EQ(Play(2), "");
    EXPECT_EQ(idleFrames, 2);
}

TEST_P(PointerControl, AClickIsShortAndStillInItsLastFrame) {
    // Nine frames from down to up are 0.28 s and still a click, ten are 0.31 s and not. The 40
    // pixels moved earlier do not matter; in the last frame 3 pixels pass and 3.5 do not.
    const struct {
        int frames;
        float lastMove;
        bool isClick;
    } cases[] = {{9, 0, true}, {10, 0, false}, {2, 3, true}, {2, 3.5f, false}};

    for (const auto [frames, lastMove, isClick] : cases) {
        pointer.Down(middle);
        pointer.Move(middle + Vector2(40, 0));
        Play(frames);
        pointer.Up(middle + Vector2(40, lastMove));
        EXPECT_EQ(Play().find("click") != std::string::npos, isClick) << frames << ' ' << lastMove;
    }
}

TEST_P(PointerControl, IgnoresAPressThatBeginsOverTheUI) {
    pointer.Down(onBar);
    pointer.Move(middle);
    pointer.Up(middle);
    EXPECT_EQ(Play(4), "");
}

TEST_P(PointerControl, LosingTheFocusCancelsTheStory) {
    pointer.Down(middle);
    Play(10);
    platform->SetFocus(false);
    EXPECT_EQ(Play(), "touch end control1 release ");
    EXPECT_TRUE(last.isCanceled);
}

TEST_P(PointerControl, ResumesOnlyAfterAnUnbrokenDelay) {
    const std::function<void(bool)> switches[] = {
        [&](bool on) { provider->isInControl = on; },
        [](bool on) { FrameTime::SetScale(on ? 1 : 0); },
        [&](bool on) { control->controlCamera = on ? &ComponentAt<Camera>("Rig/Eye") : nullptr; }};
    pointer.Down(middle);
    Play();

    for (const auto& setAvailable : switches) {
        // Seven available frames are not enough, and each break starts the count afresh: had the
        // second round gone on from the first, it would have reported. The held pointer then goes
        // on with touch, not a new begin.
        for (int flicker = 0; flicker < 2; ++flicker) {
            setAvailable(false);
            EXPECT_EQ(Play(), "");
            setAvailable(true);
            EXPECT_EQ(Play(7), "");
        }
        EXPECT_EQ(Play(), "touch control1 ");
    }
}

TEST_P(PointerControl, CancelsAStoryWhoseEndItMissed) {
    for (const bool pressesAgain : {false, true}) {
        pointer.Down(middle);
        Play();
        provider->isInControl = false;
        // Let go while the provider has no control, so the end goes unseen. The first frame after
        // the delay closes the story as canceled, before a new press may begin.
        pointer.Up(middle);
        Play();
        provider->isInControl = true;
        Play(7);

        if (pressesAgain) {
            pointer.Down(middle);
            EXPECT_EQ(Play(), "end release begin touch control1 ");
        } else {
            EXPECT_EQ(Play(), "end release ");
            EXPECT_TRUE(last.isCanceled && last.IsComplete());
        }
    }
}

TEST_P(PointerControl, ReportsThePrimaryPointerEvenOverTheUI) {
    pointer.Down(onBar);
    Play();
    EXPECT_TRUE(control->IsBegan() && control->IsPress() && !control->IsMulitouch());
    EXPECT_EQ(control->GetDeltaPoint(), Vector2());

    pointer.Up(middle);
    Play();
    EXPECT_TRUE(control->IsEnded() && !control->IsBegan());
    EXPECT_EQ(control->GetDeltaPoint(), middle - onBar);
    EXPECT_EQ(control->GetWorldPoint(), Vector2(1, 2));
}

TEST_F(FingerControl, EachFingerHasItsOwnStory) {
    platform->TouchDown(middle, 4);
    // Finger 5 is on the bar and gets no story. An ending story is still passed to Control in its
    // last frame, hence control2 once more below.
    platform->TouchDown(onBar, 5);
    platform->TouchDown({10, 10}, 6);
    EXPECT_EQ(Play(), "begin touch begin touch control2 ");
    // Takes the stories past the time limit of a click, so that their ends log none.
    Play(10);

    platform->TouchUp(middle, 4);
    EXPECT_EQ(Play(), "touch end touch control2 ");
    ASSERT_EQ(control->TouchCount(), 1);
    EXPECT_EQ(control->Touches()[0].fingerId, 6);

    platform->TouchUp({10, 10}, 6);
    EXPECT_EQ(Play(2), "touch end control1 release ");
}

TEST_F(MouseControl, AReleaseOutsideTheWindowCancels) {
    pointer.Down(middle);
    pointer.Up({-1, 640});
    Play(2);
    EXPECT_TRUE(last.IsComplete() && last.isCanceled);
}

TEST_F(MouseControl, TheWheelAndTheKeysScroll) {
    platform->MouseWheel(2);
    platform->KeyDown(Key::Minus);
    Play();
    platform->KeyUp(Key::Minus);
    platform->KeyDown(Key::Equals);
    Play(2);
    // The wheel's amount arrives as it is; a held key scrolls by the frame's length in each frame,
    // negative for Minus and positive for Equals.
    EXPECT_THAT(provider->scrolls, ElementsAre(2, -frame, frame, frame));
}

TEST_F(MouseControl, InputOutlivesHandlersAndAProviderThatThrow) {
    provider->isFaulty = true;
    const Subscription faulty =
        control->onTouchEnd.Subscribe([](const TouchStory&) { throw Error("Faulty handler"); });
    for (int round = 0; round < 2; ++round) {
        pointer.Down(middle);
        pointer.Up(middle);
        platform->MouseWheel(1);
        EXPECT_EQ(Play(), "begin touch end click control1 release ");
        // One from the handler and one each from Control, OnReleaseControl and ScrollControl. The
        // second round shows that the first has not stalled the input.
        EXPECT_EQ(TakeErrors().size(), 4u);
    }
}

TEST_F(MouseControl, TheRoutineEndsWithItsProvider) {
    auto other = std::make_shared<Provider>(calls);
    const RunningRoutine second = GlobalCoroutine::Run(control->ControlRoutine(other));
    Play();
    ASSERT_TRUE(routine.IsRunning() && second.IsRunning());

    provider->isAlive = false;
    // The test owned the only strong pointer, so the routine must hold its provider weakly and end
    // when that is gone.
    other.reset();
    Play();
    EXPECT_FALSE(routine.IsRunning() || second.IsRunning());
}

} // namespace
} // namespace Kovalt
