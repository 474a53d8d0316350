/*
 * Plays the sample advert over a button that fills the screen, counting the rewards paid and the
 * taps that reach the button. The fixture installs the ads and the button's body before launch,
 * and the tests then move the five-second card on with fixed frame steps. The last test reads what
 * the shipped game is set up with instead.
 */
#include "engine/app/frame_time.h"
#include "engine/text/label.h"
#include "framework/adverts/adverts.h"
#include "framework/adverts/sample_ad_service.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/device/network_time.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

namespace KMatchThree {
namespace {

// The card and the integrations that ship, over a button that fills the screen.
class SampleAdvertTest : public GameTest {
protected:
    explicit SampleAdvertTest(HeadlessOptions options = {.draw = true})
        : GameTest(std::move(options)) {
        platform->SetAds(std::make_shared<SampleAdService>());
        AddFile("bodies/beneath.yaml", R"(
Beneath:
  Canvas: {layer: 1000}
  children: {Button: {RectTransform: {anchor: fill}, ImageView: {}, Button: {}}})");
        LaunchGame();
        AssetManager::Create("Beneath");
        ComponentAt<Button>("Beneath/Button").SetAction([this] { ++tapsBeneath; });
        RunFrames(4, 0.25f);
    }

    void ShowRewarded() {
        Adverts::ShowAds([this] { ++rewards; });
        RunFrames();
    }

    static std::string Countdown() {
        return ComponentAt<Label>("SampleAdvert/Safe/Card/Countdown").Text();
    }

    int rewards = 0;
    int tapsBeneath = 0;
};

TEST_F(SampleAdvertTest, CoversThePausedGameForFiveSecondsAndThenPaysOnce) {
    // With the time scale at zero the countdown must still run, so it cannot depend on scaled game
    // time.
    FrameTime::SetScale(0);
    ShowRewarded();
    EXPECT_EQ(Countdown(), "Ends in 5 s");
    KeepPicture(platform->Capture(), "sample_advert");

    Tap(ObjectAt("Beneath/Button"));
    EXPECT_FALSE(Adverts::IsReady(AdType::Rewarded));
    // Asking again while the card is up must not pay twice, which the single reward at the end
    // proves.
    ShowRewarded();
    // 19 steps of 0.25 s make 4.75 s, so the card still stands; the one step further on reaches 5
    // s.
    RunFrames(19, 0.25f);
    EXPECT_EQ(Countdown(), "Ends in 1 s");
    EXPECT_EQ(rewards + tapsBeneath, 0);

    RunFrames(1, 0.25f);
    Tap(ObjectAt("Beneath/Button"));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(tapsBeneath, 1);
    EXPECT_TRUE(Adverts::IsReady(AdType::Rewarded));
}

struct GermanSampleAdvertTest : SampleAdvertTest {
    GermanSampleAdvertTest()
        : SampleAdvertTest({.width = 720, .draw = true, .language = SystemLanguage::German}) {}
};

TEST_F(GermanSampleAdvertTest, NeverPaysWhenItIsSkipped) {
    ShowRewarded();
    EXPECT_EQ(Countdown(), "Endet in 5 s");
    KeepPicture(platform->Capture(), "sample_advert_german");
    Tap(ObjectAt("SampleAdvert/Safe/Card/Skip"));
    EXPECT_TRUE(Adverts::IsReady(AdType::Rewarded));
    // 6 s is longer than the whole advert, so a countdown that outlived the skip would pay here.
    RunFrames(24, 0.25f);
    EXPECT_EQ(rewards + tapsBeneath, 0);
}

TEST_F(SampleAdvertTest, TheShippedGameNeitherInterruptsNorAsksForTheTime) {
    EXPECT_FALSE(Adverts::IsReady(AdType::Interstitial));
    const auto networkTime = Integration::GetStorage().GetItem<NetworkTime>();
    ASSERT_TRUE(networkTime);
    EXPECT_FALSE(networkTime->active || networkTime->servers.empty());
}

} // namespace
} // namespace KMatchThree
