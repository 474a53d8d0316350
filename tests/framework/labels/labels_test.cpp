/*
 * Checks how labels are refreshed and where their texts come from. Listeners note a letter in a
 * shared log, which shows who was refreshed and in what order. Reference values are declared
 * before the launch and read by name, label formats put them into texts along with their own
 * words, and a refresh pass or a frame carries a change to the label. The last test covers the
 * blending of rectangles.
 */
#include "engine/scene/rect_transform.h"
#include "engine/text/text_model.h"
#include "framework/labels/label_format.h"
#include "framework/labels/rect_transform_lerp.h"
#include "framework/labels/reference_values.h"
#include "framework/localization/localization.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <thread>

namespace Kovalt {
namespace {

using testing::ElementsAre;

class LabelsTest : public FrameworkTest {
protected:
    // A listener that notes its letter, and then does `more`.
    std::shared_ptr<IUIRefresh> Listener(char letter, std::function<void()> more = [] {}) {
        // Keeps its own copy of `more` but writes to the log of the fixture, through `this`.
        return std::make_shared<UIRefreshAction>([this, letter, more] {
            log += letter;
            more();
        });
    }

    static std::string TextAt(std::string_view path) { return ComponentAt<ILabel>(path).Text(); }

    std::string log;
};

TEST_F(LabelsTest, APassRefreshesEachVisibleListenerOnceAndDefersChanges) {
    const auto early = Listener('e', [] { throw Error("Stale"); });
    const auto late = Listener('l');
    UIRefresh::Add(Listener('a', [&] {
        // A request from within a pass must not start another one inside it, or this listener
        // would call itself without end.
        UIRefresh::Invoke();
        UIRefresh::Add(late);
        // The removal is put off until the pass is over, hence the false. The early listener is
        // still refreshed this time and is missing from the next pass.
        EXPECT_FALSE(UIRefresh::Remove(early.get()));
    }));
    UIRefresh::Add(early);
    // Added twice, yet its letter appears once.
    UIRefresh::Add(early);
    UIRefresh::Add(std::make_shared<UIRefreshAction>([&] { log += 'h'; }, [] { return false; }));
    UIRefresh::Add(Listener('z'));

    UIRefresh::Invoke();
    // The hidden listener is skipped, the one that throws does not stop z, and the late one is
    // refreshed at the end of the pass that added it.
    EXPECT_EQ(std::exchange(log, {}), "aezl");
    EXPECT_EQ(TakeErrors().size(), 1u);
    UIRefresh::Invoke();
    UIRefresh::SetMuted(true);
    UIRefresh::Invoke();
    // One pass without the early listener; the muted request adds no letters.
    EXPECT_EQ(log, "azl");
    EXPECT_TRUE(UIRefresh::Remove(late.get()));
}

TEST_F(LabelsTest, AListenerThatComesAndGoesWithAPassIsNeitherRefreshedNorKept) {
    const auto fleeting = Listener('f');
    const auto ousted = Listener('o');
    UIRefresh::Add(Listener('a', [&] {
        // This one is itself added during the pass and runs at its end, where it removes the next
        // newcomer before that has had its turn.
        UIRefresh::Add(Listener('n', [&] { UIRefresh::Remove(ousted.get()); }));
        UIRefresh::Add(ousted);
        UIRefresh::Add(fleeting);
        UIRefresh::Remove(fleeting.get());
    }));
    UIRefresh::Invoke();
    EXPECT_EQ(log, "an");
    // The listener a and the one it added are left; the ousted and the fleeting one are not kept.
    EXPECT_EQ(UIRefresh::Count(), 2u);
}

TEST_F(LabelsTest, OfSeveralDelayedRequestsOnlyTheEarliestIsCarriedOut) {
    Launch();
    UIRefresh::Add(Listener('a'));
    for (const float delay : {2.f, 1.f, 3.f})
        UIRefresh::InvokeDelayed(delay);
    // Nine frames make 0.9 of a second, just short of the earliest delay. Two more go past it, and
    // the last 30 cover the delays of 2 and 3 seconds without another refresh.
    RunFrames(9, .1f);
    EXPECT_EQ(log, "");
    RunFrames(2, .1f);
    EXPECT_EQ(log, "a");
    RunFrames(30, .1f);
    EXPECT_EQ(log, "a");
}

TEST_F(LabelsTest, TheLaunchAddsDeclaredValuesByNameAndThenThoseOfLoaders) {
    ReferenceValues::DeclareLoader([] {
        ReferenceValues::Add("Coins", [] { return std::string("many"); });
        // A value without a name, and the next one without a function, are passed over: neither
        // appears among the keys.
        ReferenceValues::Add("", [] { return 1; });
        ReferenceValues::Add("Empty", std::function<int()>());
    });
    ReferenceValues::Declare("Stars", [] { return 1; });
    ReferenceValues::Declare("Level", [] { return 2; });
    // A later declaration of the same name replaces the earlier, so Stars reads 3.
    ReferenceValues::Declare("Stars", [] { return 3; });
    Launch();
    ReferenceValues::Add("Later", [] { return .5f; });

    // Declared names come sorted, then those of the loader. What was added after the launch is not
    // among them.
    EXPECT_THAT(ReferenceValues::LaunchKeys(), ElementsAre("Level", "Stars", "Coins"));
    EXPECT_EQ(ReferenceValues::Keys().back().text, "0.5");
    EXPECT_EQ(std::any_cast<int>(ReferenceValues::Get("Stars")), 3);
    EXPECT_EQ(ReferenceValues::GetType("Coins"), typeid(std::string));
    // An unknown name reads as the number 0, so a misspelling shows only in the missing type.
    EXPECT_EQ(std::any_cast<int>(ReferenceValues::Get("Misspelt")), 0);
    EXPECT_FALSE(ReferenceValues::GetType("Misspelt"));
}

TEST_F(LabelsTest, WhileTheGameIsPlayedOnlyTheMainThreadMayRegisterTheValues) {
    Launch();
    ReferenceValues::Add("Later", [] { return 7; });
    // A registration would forget the value that was added after the launch.
    std::thread([] { ReferenceValues::Initialize(); }).join();
    EXPECT_EQ(std::any_cast<int>(ReferenceValues::Get("Later")), 7);

    // A tool plays nothing, and starts no launch to name a main thread.
    const auto played = platform;
    platform = HeadlessPlatform::Install({.info = {.isPlaying = false}});
    Restart();
    ReferenceValues::Declare("Stars", [] { return 3; });
    std::thread([] { ReferenceValues::Initialize(); }).join();
    // With nothing being played, the registration from another thread is carried out.
    EXPECT_THAT(ReferenceValues::LaunchKeys(), ElementsAre("Stars"));
}

TEST_F(LabelsTest, AFormatIsFilledFromWordsAndReferenceValues) {
    int lives = 5;
    ReferenceValues::Declare("Lives", [&] { return lives; });
    Launch(R"(A: {WorldLabel: {}, LabelFormat: {format: "{n}/{n} {@Lives} {@Oops} {no word}"}})");
    auto& format = ComponentAt<LabelFormat>("A");
    UIRefresh::Invoke();
    // A word that was not set reads as its own name, an unknown value as 0, and braces around
    // something with a space in it are left as they are.
    EXPECT_EQ(TextAt("A"), "n/n 5 0 {no word}");

    format.SetWord("n", 12);
    lives = 4;
    // Setting a word does not touch the text at once; the next frame brings in both the word and
    // the changed value.
    EXPECT_EQ(TextAt("A"), "n/n 5 0 {no word}");
    RunFrames();
    EXPECT_EQ(TextAt("A"), "12/12 4 0 {no word}");

    format.SetActive(false);
    // The value looks like a placeholder itself. It has to come out as written and not be filled a
    // second time.
    format.SetWord("n", "{n}");
    UIRefresh::Invoke();
    EXPECT_EQ(TextAt("A"), "12/12 4 0 {no word}");
    format.SetActive(true);
    // While inactive the format ignored the refresh. Switching it on catches up at once, without a
    // frame.
    EXPECT_EQ(TextAt("A"), "{n}/{n} 4 0 {no word}");
}

TEST_F(LabelsTest, ALabelThatWokeBeforeItsLanguageStillFillsItsWords) {
    ReferenceValues::Declare("Lives", [] { return 5; });
    Launch("A: {LabelFormat: {key: Bar/lives, label: B}, children: {B: {Label: {}}}}");
    // No language is loaded yet, so the key itself stands in the label.
    EXPECT_EQ(TextAt("A/B"), "Bar/lives");

    Localization::SetContent(std::make_shared<LanguageContent>());
    Localization::Content()->Set("Bar/lives", "{@Lives} Leben");
    UIRefresh::Invoke();
    // The words found under the key are a format too, so the value inside them is filled in.
    EXPECT_EQ(TextAt("A/B"), "5 Leben");
    EXPECT_THAT(ComponentAt<LabelFormat>("A").GetLocalizationKeys(), ElementsAre("Bar/lives"));
}

TEST_F(LabelsTest, ARectangleIsBlendedBetweenItsSiblings) {
    Launch(R"(
Bar:
  RectTransform: {size: 400}
  children:
    Knob: {RectTransform: {}, RectTransformLerp: {start: ../A, end: ../B, easing: InQuad, time: 0.5}}
    A: {RectTransform: {size: 40}}
    B: {angle: 80, scale: 5, RectTransform: {anchor: fill}})");
    auto& lerp = ComponentAt<RectTransformLerp>("Bar/Knob");
    // InQuad turns 0.5 into 0.25. The size goes from 40 to the 400 of the filled parent: 40 + 0.25
    // * 360 = 130. In the same way the angle is a quarter of 80, and the scale 1 + 0.25 * 4 = 2.
    EXPECT_EQ(lerp.Rectangle()->Size(), Vector2(130));
    EXPECT_NEAR(lerp.Object().LocalAngle(), 20, .01);
    EXPECT_EQ(lerp.Object().LocalScale().x, 2);

    // A time beyond the range is held at 1, so the blend does not shoot past its end.
    lerp.SetTime(1.5f);
    EXPECT_EQ(lerp.Time(), 1);
    EXPECT_EQ(lerp.Rectangle()->Size(), Vector2(400));

    // A disabled one waits, unless an animation has set the time.
    lerp.SetEnabled(false);
    lerp.SetTime(0);
    EXPECT_EQ(lerp.Rectangle()->Size(), Vector2(400));
    lerp.Object().NotifyAnimated();
    EXPECT_EQ(lerp.Rectangle()->Size(), Vector2(40));
    lerp.SetTime(1);
    // Enabling applies the time that was set while it was disabled.
    lerp.SetEnabled(true);
    EXPECT_EQ(lerp.Rectangle()->Size(), Vector2(400));

    // With its start taken away there is nothing to blend from, so the rectangle keeps the size it
    // had.
    ObjectAt("Bar/A").SetParent(nullptr);
    lerp.SetTime(0);
    EXPECT_EQ(lerp.Rectangle()->Size(), Vector2(400));
}

} // namespace
} // namespace Kovalt
