/*
 * Drives the static vibration calls on a launched headless app and compares the lengths recorded
 * by the platform with what each request should add. The expectations go through one helper that
 * runs three seconds of frames and empties the record, so a check does not see the vibrations of
 * the one before.
 */
#include "framework/device/vibrator.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

class VibratorTest : public FrameworkTest {
protected:
    explicit VibratorTest(const HeadlessOptions& options = {.isMobile = true})
        : FrameworkTest(options) {
        Launch();
    }

    // In milliseconds. Frames last ten of them, and a request waits for the next.
    std::vector<double> VibrationsOfThreeSeconds() {
        RunFrames(300, 0.01f);
        std::vector<double> lengths;
        // Exchanging the record for an empty one keeps the next call from counting these lengths
        // again.
        for (const TimeSpan length : std::exchange(platform->vibrations, {}))
            lengths.push_back(length.TotalMilliseconds());
        return lengths;
    }
};

TEST_F(VibratorTest, ARequestDuringAVibrationAddsOnlyWhatOutlastsIt) {
    Vibrator::Vibrate();
    RunFrames(5, 0.01f);
    Vibrator::Vibrate();
    // The second request falls inside the first one's 90 ms, so just the tail beyond it is
    // expected, 25 to 45 ms, instead of another 90.
    EXPECT_THAT(VibrationsOfThreeSeconds(), ElementsAre(DoubleNear(90, 2), DoubleNear(35, 10)));

    Vibrator::AndroidVibrate(2);
    Vibrator::AndroidVibrate(0.02f);
    Vibrator::iOSVibrate(Vibrator::iOSVibrateType::Nope);
    // One entry for three requests: the 20 ms end well within the two seconds.
    EXPECT_THAT(VibrationsOfThreeSeconds(), ElementsAre(DoubleNear(1990, 2)));

    platform->Clocks().SetNow(platform->Clocks().Now().AddSeconds(-3600));
    EXPECT_THAT(VibrationsOfThreeSeconds(), IsEmpty());
}

TEST_F(VibratorTest, StaysOffAcrossARestartAndConfirmsBeingSwitchedOn) {
    GameSettings::Instance().GetModule<VibratorSettings>()->SetVibeEnable(false);
    EXPECT_THAT(VibrationsOfThreeSeconds(), IsEmpty());
    Restart();
    Launch();
    Vibrator::AndroidVibrate(60);
    EXPECT_THAT(VibrationsOfThreeSeconds(), IsEmpty());

    const auto settings = GameSettings::Instance().GetModule<VibratorSettings>();
    settings->SetVibeEnable(true);
    // Switching on from off answers with one vibration; setting the same value again below must
    // stay silent.
    EXPECT_THAT(VibrationsOfThreeSeconds(), ElementsAre(DoubleNear(290, 2)));
    settings->SetVibeEnable(true);
    EXPECT_THAT(VibrationsOfThreeSeconds(), IsEmpty());
}

struct IOSVibratorTest : VibratorTest {
    IOSVibratorTest() : VibratorTest({.isMobile = true, .info = {.platform = PlatformKind::IOS}}) {}
};

TEST_F(IOSVibratorTest, HeedsOnlyItsOwnRequestsAndOnlyWhileSwitchedOn) {
    Vibrator::AndroidVibrate(2);
    Vibrator::iOSVibrate(Vibrator::iOSVibrateType::Pop);
    // A single short entry shows that the two-second Android request was not carried out here.
    EXPECT_THAT(VibrationsOfThreeSeconds(), ElementsAre(testing::Lt(100)));
    Vibrator::SetActive(false);
    Vibrator::iOSVibrate(Vibrator::iOSVibrateType::Pop);
    EXPECT_THAT(VibrationsOfThreeSeconds(), IsEmpty());
}

} // namespace
} // namespace Kovalt
