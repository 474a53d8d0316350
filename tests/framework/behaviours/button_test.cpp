#include "framework/animation/content_animator.h"
#include "framework/behaviours/button.h"
#include "framework/behaviours/input_lock.h"
#include "framework/integrations/analytic_integration.h"
#include "framework/routines/global_coroutine.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

struct EventRecorder : AnalyticIntegration {
    using AnalyticIntegration::Event;
    std::string GetName() const override { return "Recorder"; }
    void Event(const std::string& eventName) override { events.push_back(eventName); }

    std::vector<std::string> events;
};

class ButtonTest : public FrameworkTest {
protected:
    static constexpr Vector2 inside{270, 480};
    static constexpr Vector2 outside{20, 20};

    ButtonTest() {
        AddFile("Sounds/Tick.ogg", "OggS");
        AddData("Sounds", "{items: {{type: Sound, ID: Tick, path: Tick}}}");
        Launch(R"(
Camera: {Camera: {}}
UI:
  Canvas: {}
  children:
    Panel: {ContentAnimator: {clips: {Show: {length: 9}}}}
    Play:
      RectTransform: {size: 200}
      ImageView: {}
      Button: {id: Play, event: Start, onClick: [{on: ../Panel, call: Play, text: Show}]}
      ContentSound: {clips: {Click: Tick}}
      ContentAnimator:
        clips:
          Awake: {wrap: loop, length: 1}
          PressDown: {length: 0.1}
          Click: {length: 0.2}
          Lock: {tracks: {.: {scale: 0.9}}}
      children: {Icon: {RectTransform: {size: 50}, ImageView: {}}})");
        Analytic::AddIntegration(analytics);
        button = Behaviour::GetByID<Button>("Play");
        button->SetAction([this] { ++clicks; });
    }

    void Press() {
        platform->TouchDown(inside);
        RunFrames();
    }
    void Release(Vector2 point = inside) {
        platform->TouchUp(point);
        RunFrames();
    }
    void Tap() {
        Press();
        Release();
    }
    void Settle() { RunFrames(15); }

    std::shared_ptr<EventRecorder> analytics = std::make_shared<EventRecorder>();
    Handle<Button> button;
    int clicks = 0;
};

TEST_F(ButtonTest, ItClicksOnTheReleaseAndNotAgainUntilItsAnimationIsOver) {
    EXPECT_TRUE(button->GetAnimator()->IsPlaying("Awake"));
    Press();
    EXPECT_TRUE(button->GetAnimator()->IsPlaying("PressDown"));
    EXPECT_EQ(clicks, 0);
    Release();
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(analytics->events, ElementsAre("ButtonPress_Start"));
    EXPECT_THAT(platform->Speakers().effects, ElementsAre("Tick"));

    auto& panel = ComponentAt<ContentAnimator>("UI/Panel");
    panel.Stop();
    button->SetAction([this] { clicks += 10; });
    Settle();
    Tap();
    EXPECT_EQ(clicks, 11);
    EXPECT_TRUE(panel.IsPlaying("Show"));
}

TEST_F(ButtonTest, APressThatGoesWrongDoesNotClickAndLeavesTheButtonUsable) {
    const std::pair<const char*, std::function<void()>> mishaps[] = {
        {"slid off", [&] { Release(outside); }},
        {"locked", [&] { InputLock::LockEverything(); }},
        {"another has the pass", [&] { InputLock::AddPassKey("Other"); }},
        {"not interactable", [&] { button->SetInteractable(false); }},
        {"hidden", [&] { button->SetActive(false); }},
    };
    for (const auto& [name, mishap] : mishaps) {
        clicks = 0;
        Press();
        mishap();
        Release();
        Settle();
        EXPECT_EQ(clicks, 0) << name;
        EXPECT_EQ(button->CurrentState(), Button::State::None) << name;

        InputLock::Unlock();
        InputLock::AddPassKey("Play");
        button->SetInteractable(true);
        button->SetActive(true);
        Tap();
        Settle();
        EXPECT_EQ(clicks, 1) << name;
        InputLock::Unlock();
    }
}

TEST_F(ButtonTest, ItWaitsForWhateverClipPlaysUnlessThatWouldNeverEnd) {
    ContentAnimator& animator = *button->GetAnimator();
    const std::pair<std::function<void()>, Button::State> cases[] = {
        {[&] { animator.Play("Click", WrapMode::Loop); }, Button::State::None},
        {[&] { animator.SetEnabled(false); }, Button::State::None},
        {[&] { animator.Play("Awake", WrapMode::Once); }, Button::State::PressUp},
    };
    for (const auto& [action, state] : cases) {
        animator.SetEnabled(true);
        button->SetAction(action);
        Tap();
        Settle();
        EXPECT_EQ(button->CurrentState(), state);
    }
}

TEST_F(ButtonTest, ItSurvivesListenersThatThrowOrHideIt) {
    button->SetAction([] { throw Error("Out of jam"); });
    Tap();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Out of jam")));

    button->SetAction([this] {
        ++clicks;
        button->SetActive(false);
    });
    for (int round = 0; round < 2; ++round) {
        Tap();
        button->SetActive(true);
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, APressEndsWithItsButton) {
    Settle();
    const std::size_t routines = GlobalCoroutine::GetCore().Count();
    Press();
    button->Object().Destroy();
    RunFrames(2);
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), routines);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ALockedButtonIsPosedOnceAndTakesNoPress) {
    button->SetInteractable(false);
    EXPECT_FLOAT_EQ(button->Object().LocalScale().x, .9f);
    button->Object().SetLocalScale(Vector3(1));
    button->SetInteractable(false);
    Press();
    EXPECT_EQ(button->CurrentState(), Button::State::None);
    EXPECT_EQ(button->Object().LocalScale().x, 1);
}

} // namespace
} // namespace Kovalt
