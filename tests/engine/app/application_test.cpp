/*
 * Tests the frame loop on a platform whose clock the tests move by hand, so the expected times do
 * not depend on the machine. Handlers subscribed to the application's events count or record what
 * a frame brings, and the subscriptions are held in locals for as long as the test needs them.
 */
#include "engine/app/application.h"
#include "engine/app/frame_time.h"
#include "tests/support/engine_test.h"

#include <limits>

namespace Kovalt {
namespace {

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, FixedStepsFollowScaledTimeAndCatchUpOnlySoFar) {
    int steps = 0;
    const Subscription counter = Application::Instance().onFixedStep.Subscribe([&] { ++steps; });
    Start();

    // The first frame carries no time, so it takes 61 frames to reach 50 steps. Exchange sets the
    // count back to 0 for the next part.
    RunFrames(61);
    EXPECT_EQ(std::exchange(steps, 0), 50);
    // A frame of an hour is cut to the longest delta allowed, so it catches up by 13 steps rather
    // than by an hour's worth.
    RunFrames(1, 3600);
    EXPECT_EQ(std::exchange(steps, 0), 13);

    FrameTime::SetScale(0);
    const double before = FrameTime::Now();
    RunFrames(10, .1f);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(FrameTime::Now(), before);
    EXPECT_NEAR(FrameTime::UnscaledNow(), before + 1, 1e-5);

    FrameTime::SetScale(std::numeric_limits<float>::infinity());
    // Infinity times a delta of 0 would be NaN and spoil the clock for good, so the scale has to
    // be limited before it is multiplied.
    RunFrames(1, 0);
    RunFrames(1, 3600);
    EXPECT_EQ(FrameTime::Now(), before + FrameTime::maxDelta * FrameTime::maxScale);
}

TEST_F(ApplicationTest, AFailingHandlerDoesNotCostTheNextItsTurn) {
    bool isSaved = false;
    Event<>& onBackground = Application::Instance().onBackground;
    // The throwing handler is subscribed first, so the second shows that the event goes on after a
    // failure.
    const Subscription handlers[] = {onBackground.Subscribe([] { throw Error("boom"); }),
                                     onBackground.Subscribe([&] { isSaved = true; })};
    Start();
    platform->SetMinimized(true);
    RunFrames();

    EXPECT_TRUE(isSaved);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ApplicationTest, RunSleepsToTheTargetRateWithoutABurstAfterASlowFrame) {
    std::vector<float> deltas;
    const Subscription frames = Application::Instance().onUpdate.Subscribe([&] {
        deltas.push_back(FrameTime::Delta());
        // An update takes 5 ms, and the loop sleeps for the rest of 1/60 s. The third takes 100
        // ms, so the fourth delta is 0.1; the fifth is back at 1/60, with no short frames to make
        // up for lost time.
        platform->Clocks().Advance(TimeSpan::FromMilliseconds(deltas.size() == 3 ? 100 : 5));
        if (deltas.size() == 5)
            platform->Quit();
    });
    Start();
    Application::Instance().Run();

    const std::vector<float> expected{0, 1.f / 60, 1.f / 60, .1f, 1.f / 60, 1.f / 60};
    ASSERT_EQ(deltas.size(), expected.size());
    for (std::size_t frame = 0; frame < deltas.size(); ++frame)
        EXPECT_NEAR(deltas[frame], expected[frame], 1e-4) << frame;
}

} // namespace
} // namespace Kovalt
