/*
 * Checks how lives are spent, come back with time, become infinite, survive a restart and are
 * shown. Apart from the timer texts, the tests launch the app with an integration record, then use
 * the lock and burn calls or write the saved data directly. Recovery is reckoned from the moment
 * of the last burn, so a test shifts that moment or the device's clock instead of waiting, and
 * then runs frames to let the system look at the time.
 */
#include "framework/app/app.h"
#include "framework/debug/debug_messages.h"
#include "framework/debug/debug_panel.h"
#include "framework/device/network_time.h"
#include "framework/features/life_system.h"
#include "framework/labels/reference_values.h"
#include "framework/routines/coroutine_extensions.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <limits>

namespace Kovalt {
namespace {

// Fractions are welcome: Minutes(.2) is 12 seconds. The cast cuts off whatever is smaller than a
// tick.
constexpr TimeSpan Minutes(double minutes) {
    return TimeSpan(static_cast<std::int64_t>(minutes * 60 * TimeSpan::ticksPerSecond));
}

class LifeSystemTest : public FrameworkTest {
protected:
    // The data has to be there before the launch, which builds the system from it. `before` goes
    // into the same list ahead of the record, so it must bring its own trailing comma. After a
    // restart the tests fetch the system anew instead of keeping this reference.
    LifeSystem& LaunchWith(std::string_view record = "{type: Kovalt.Features.LifeSystem}",
                           std::string_view before = "") {
        // Doubled braces are literal ones for fmt, so the result reads {items: {...}}.
        AddData("Integrations", fmt::format("{{items: {{{}{}}}}}", before, record));
        Launch();
        return *Integration::Get<LifeSystem>();
    }

    static LifeSystemData& Lives(LifeSystem& lives) { return *lives.data; }
    static DateTime UtcNow() { return Clock::Current().UtcNow(); }

    // Moves the device's clock on, and lets the recovery look at it.
    void Pass(TimeSpan span) {
        platform->Clocks().SetNow(Clock::Current().Now() + span);
        RunFrames(3);
    }

    // A level that was started on a full count and lost: a burn with `gap` of its recovery
    // period already gone, which leaves `count` lives.
    void LoseWith(LifeSystem& lives, int count, TimeSpan gap) {
        // One more than asked for, because the burn below takes it: for 4 the count is set to 5
        // and ends at 4 before any recovery.
        Lives(lives).count = count + 1;
        // Must be set ahead of the burn. A burn leaves a period that already runs as it is, so
        // this gap stays in force.
        Lives(lives).lastBurn = UtcNow() - gap;
        lives.LockLife();
        lives.BurnLife();
        // A recovery that runs already looks once a second.
        RunFrames(65);
    }

    // Lets the player data be written, and starts the game again.
    void Relaunch() {
        RunFrames(90);
        Restart();
        Launch();
    }
};

TEST_F(LifeSystemTest, ANewPlayerHasFullLivesAndTheLabelsReadThem) {
    LifeSystem& lives = LaunchWith();
    EXPECT_EQ(lives.lifeCount, 5);
    EXPECT_EQ(lives.lifeRecoveryTimeSpan, Minutes(20));
    EXPECT_EQ(Lives(lives).count, 5);
    EXPECT_FALSE(Lives(lives).lifeLock || lives.IsRecovering());
    EXPECT_EQ(ReferenceValues::GetText("Lives"), "5");
    EXPECT_EQ(ReferenceValues::GetText("LiveSlots"), "5");

    // The lock has to come first, since a burn without one takes no life.
    lives.LockLife();
    lives.BurnLife();
    EXPECT_EQ(ReferenceValues::GetText("Lives"), "4");
    Relaunch();
    LifeSystem& again = *Integration::Get<LifeSystem>();
    EXPECT_EQ(Lives(again).count, 4);
    EXPECT_TRUE(again.IsRecovering());
}

TEST_F(LifeSystemTest, TheRecordSetsTheCountAndThePeriodAndAnInactiveOneIsNotThere) {
    // The period is written in ticks: 6000000000 of them are 600 seconds, hence the ten minutes
    // below.
    LifeSystem& lives = LaunchWith(
        "{type: Kovalt.Features.LifeSystem, lifeCount: 3, lifeRecoveryTimeSpan: 6000000000}");
    EXPECT_EQ(Lives(lives).count, 3);
    EXPECT_EQ(lives.lifeRecoveryTimeSpan, Minutes(10));
    EXPECT_EQ(ReferenceValues::GetText("LiveSlots"), "3");

    Restart();
    AddData("Integrations", "{items: {{type: Kovalt.Features.LifeSystem, active: 0}}}");
    Launch();
    EXPECT_EQ(Integration::Get<LifeSystem>(), nullptr);
    // An inactive system must not leave its labels behind either, so the name has no type at all.
    EXPECT_EQ(ReferenceValues::GetType("Lives"), std::nullopt);
}

TEST_F(LifeSystemTest, LivesComeBackOnePeriodAfterAnotherFromTheFirstBurn) {
    LifeSystem& lives = LaunchWith();
    lives.LockLife();
    lives.BurnLife();
    RunFrames();
    EXPECT_EQ(Lives(lives).count, 4);
    ASSERT_TRUE(lives.IsRecovering());
    const DateTime firstBurn = Lives(lives).lastBurn;
    EXPECT_LT(UtcNow() - firstBurn, TimeSpan::FromSeconds(1));

    Pass(Minutes(10));
    lives.LockLife();
    lives.BurnLife();
    RunFrames(3);
    EXPECT_EQ(Lives(lives).count, 3);
    EXPECT_EQ(Lives(lives).lastBurn, firstBurn) << "A burn does not restart the period";
    // Ten of the twenty minutes have gone since the first burn; the second burn has no say in it.
    EXPECT_NEAR(lives.GetRecoveringProgress(), .5f, .01f);

    Pass(Minutes(10));
    EXPECT_EQ(Lives(lives).count, 4);
    // The moment moves on by exactly one period and not to the present, so the second life is due
    // twenty minutes after the first.
    EXPECT_EQ(Lives(lives).lastBurn, firstBurn + Minutes(20));
    Pass(Minutes(20));
    EXPECT_EQ(Lives(lives).count, 5);
    // Reaching the full count ends the recovery, which is why the hour that passes below adds
    // nothing.
    EXPECT_FALSE(Lives(lives).IsRecovering());
    EXPECT_EQ(lives.GetRecoveringTime(), TimeSpan());
    EXPECT_EQ(lives.GetRecoveringProgress(), 0);

    Pass(Minutes(60));
    EXPECT_EQ(Lives(lives).count, 5);
}

TEST_F(LifeSystemTest, OneCheckGivesEveryWholePeriodThatHasPassedAndCarriesTheRest) {
    LifeSystem& lives = LaunchWith();
    struct Case {
        int count;
        TimeSpan gap;
        int expected;
        // From the burn that was set; null when the lives are full.
        std::optional<TimeSpan> moved;
    };
    // With periods of twenty minutes, 65 minutes hold three whole ones: 1 + 3 = 4, the burn moves
    // on by 60 and 5 minutes are carried over. In 180 minutes there are nine, but the count stops
    // at 5. Exactly 20 minutes are already a whole period, while 19.9 give nothing and leave the
    // burn where it was.
    const Case cases[] = {
        {1, Minutes(65), 4, Minutes(60)},
        {2, Minutes(180), 5, std::nullopt},
        {4, Minutes(20), 5, std::nullopt},
        {3, Minutes(19.9), 3, TimeSpan()},
    };
    for (const Case& test : cases) {
        const DateTime burn = UtcNow() - test.gap;
        LoseWith(lives, test.count, test.gap);
        EXPECT_EQ(Lives(lives).count, test.expected) << test.count;
        if (test.moved)
            EXPECT_NEAR((Lives(lives).lastBurn - (burn + *test.moved)).TotalSeconds(), 0, .001)
                << test.count;
        else
            EXPECT_FALSE(Lives(lives).IsRecovering()) << test.count;
        lives.SetFull();
    }

    // Three lives come at once and 5 minutes of the next period are left over, so the fifth life
    // is 15 minutes away: 14.9 fall short of it and another .2 go past.
    LoseWith(lives, 1, Minutes(65));
    Pass(Minutes(14.9));
    EXPECT_EQ(Lives(lives).count, 4);
    Pass(Minutes(.2));
    EXPECT_EQ(Lives(lives).count, 5) << "The fifth comes a quarter of an hour later";
}

TEST_F(LifeSystemTest, TimeWithTheGameClosedCountsAndALifeLockedAtQuitIsBurntAtTheStart) {
    LifeSystem& lives = LaunchWith();
    lives.LockLife();
    lives.BurnLife();
    RunFrames();
    // Locked but not burnt, as when a player quits in the middle of a level; the frames after it
    // let the lock be saved.
    lives.LockLife();
    RunFrames(90);
    Restart();
    // The clock moves between the restart and the launch, so these 25 minutes pass while nothing
    // runs.
    platform->Clocks().SetNow(Clock::Current().Now() + Minutes(25));
    Launch();
    RunFrames(3);

    const LifeSystem& again = *Integration::Get<LifeSystem>();
    EXPECT_EQ(again.Lives().count, 4) << "One came back while closed, the locked one is burnt";
    EXPECT_FALSE(again.Lives().lifeLock);
    // The time left tells the order. The locked life is burnt first, 4 to 3, then one period
    // brings back a life, 3 to 4, and carries 5 of the 25 minutes, leaving 15. Had the recovery
    // come first, the lives would have been full and a new period of 20 minutes would have begun.
    EXPECT_NEAR(again.GetRecoveringTime().TotalSeconds(), 15 * 60, 3);
}

TEST_F(LifeSystemTest, ABurnAlwaysClearsTheLockAndTakesOneLifeUnlessTheyAreInfinite) {
    LifeSystem& lives = LaunchWith();
    struct Case {
        int count;
        bool locked;
        bool infinite;
        int expected;
    };
    // Without a lock the count stays at 5. A locked burn at 0 stays at 0 and does not go negative,
    // and infinite lives leave both 3 and 0 untouched.
    const Case cases[] = {
        {5, false, false, 5}, {5, true, false, 4}, {3, true, true, 3},
        {0, true, false, 0},  {1, true, false, 0}, {0, true, true, 0},
    };
    for (const Case& test : cases) {
        // The minute given by an earlier case would still be running and would spare the life of
        // the next one.
        Lives(lives).infiniteLifeEnd = {};
        Lives(lives).count = test.count;
        Lives(lives).lifeLock = test.locked;
        if (test.infinite)
            lives.AddInfiniteLife(Minutes(1));
        lives.BurnLife();
        EXPECT_EQ(Lives(lives).count, test.expected) << test.count << test.infinite;
        EXPECT_FALSE(Lives(lives).lifeLock) << test.count << test.infinite;
        // An empty count still has a life to offer while the infinite ones last.
        EXPECT_EQ(lives.HasLife(), test.infinite || test.expected > 0);
    }
}

TEST_F(LifeSystemTest, InfiniteLivesGrowFromTheirEndOrFromNow) {
    LifeSystem& lives = LaunchWith();
    const TimeSpan hour = Minutes(60);
    lives.AddInfiniteLife(hour);
    lives.AddInfiniteLife(hour);
    // The first hour starts now and the second is put on its end, which makes 7200 seconds.
    EXPECT_NEAR((Lives(lives).infiniteLifeEnd - UtcNow()).TotalSeconds(), 7200, 1);
    EXPECT_TRUE(lives.HasInfiniteLife());
    // Zero and negative spans must change nothing, least of all shorten what is left.
    lives.AddInfiniteLife(TimeSpan());
    lives.AddInfiniteLife(Minutes(-5));
    EXPECT_NEAR(lives.GetInfiniteLifeTime().TotalSeconds(), 7200, 1);

    Pass(Minutes(180));
    EXPECT_FALSE(lives.HasInfiniteLife());
    // Three hours take the clock past the two that were given. The time left then goes below zero
    // and is not held at it.
    EXPECT_LT(lives.GetInfiniteLifeTime(), TimeSpan());
    lives.AddInfiniteLife(hour);
    // A span that has run out is no base to build on: an hour counted from its old end would
    // already be over.
    EXPECT_NEAR(lives.GetInfiniteLifeTime().TotalSeconds(), 3600, 1);
}

TEST_F(LifeSystemTest, AddingLivesHasNoCeilingButNeverWrapsAndFillingNeverTakesAny) {
    LifeSystem& lives = LaunchWith();
    LoseWith(lives, 4, Minutes(5));
    ASSERT_TRUE(lives.IsRecovering());
    lives.AddLife(0);
    lives.AddLife(-2);
    EXPECT_EQ(Lives(lives).count, 4);
    // 4 + 3 goes past the full count of 5, which is allowed and ends the recovery. Filling up
    // afterwards must not bring the 7 down to 5.
    lives.AddLife(3);
    EXPECT_EQ(Lives(lives).count, 7);
    EXPECT_FALSE(Lives(lives).IsRecovering());
    lives.SetFull();
    EXPECT_EQ(Lives(lives).count, 7);

    // Adding 5 here would overflow an int, so the sum has to stop at the largest value.
    Lives(lives).count = std::numeric_limits<int>::max() - 1;
    lives.AddLife(5);
    EXPECT_EQ(Lives(lives).count, std::numeric_limits<int>::max());

    LoseWith(lives, 2, Minutes(5));
    lives.SetFull();
    EXPECT_EQ(Lives(lives).count, 5);
    EXPECT_FALSE(lives.IsRecovering());
}

TEST_F(LifeSystemTest, WithoutNetworkTimeNoLifeComesBackAndNoneIsInfinite) {
    // The time service stands ahead of the lives in the list, and its text ends with the comma
    // that LaunchWith needs.
    LifeSystem& lives = LaunchWith("{type: Kovalt.Features.LifeSystem}",
                                   "{type: Kovalt.Services.NetworkTime, servers: {{type: "
                                   "Kovalt.Services.NetworkTime+NTPServer,"
                                   " URL: localhost}}},");
    // Takes away the errors gathered so far, so that they are not left over at the end of the
    // test.
    TakeErrors();
    const auto networkTime = Integration::Get<NetworkTime>();
    ASSERT_TRUE(networkTime);
    EXPECT_EQ(lives.timeProvider, networkTime);
    ASSERT_FALSE(networkTime->HasTime());

    // Written straight into the data, since AddInfiniteLife gives nothing while there is no
    // network time, as shown further down.
    Lives(lives).infiniteLifeEnd = UtcNow() + Minutes(60);
    LoseWith(lives, 2, Minutes(100));
    Pass(Minutes(100));
    TakeErrors();
    // The device's clock says that an hour of infinite lives is left and that five periods have
    // passed. Neither counts without network time: the burn takes its life and none comes back.
    EXPECT_EQ(Lives(lives).count, 2) << "The infinite lives do not count";
    EXPECT_TRUE(lives.IsRecovering());
    EXPECT_EQ(lives.GetRecoveringTime(), TimeSpan());
    EXPECT_EQ(lives.GetRecoveringProgress(), 0);
    lives.AddInfiniteLife(Minutes(60));
    EXPECT_EQ(lives.GetInfiniteLifeTime(), TimeSpan());
    // True because of the two ordinary lives that are left.
    EXPECT_TRUE(lives.HasLife());
}

TEST_F(LifeSystemTest, TimerTextsShowHoursOnlyWhenThereAreAnyAndOneSecondAtLeast) {
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. Hours run on past a day, as in 26:05:30,
    // and a part of a second is dropped: one tick short of 8 minutes reads 07:59. Zero and
    // negative spans read as one second.
    const std::pair<TimeSpan, std::string> cases[] = {
        {Minutes(19) + TimeSpan::FromSeconds(5), "19:05"},
        {TimeSpan::FromSeconds(3723), "1:02:03"},
        {TimeSpan::FromSeconds(26 * 3600 + 5 * 60 + 30), "26:05:30"},
        {Minutes(20), "20:00"},
        {Minutes(8) - TimeSpan(1), "07:59"},
        {TimeSpan(), "00:01"},
        {TimeSpan::FromSeconds(-30), "00:01"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(LifeSystem::TimeSpanToString(span), text) << span.Ticks();
}

TEST_F(LifeSystemTest, TheDebugGroupShowsTheLivesAndItsActionsFillThem) {
    LifeSystem& lives = LaunchWith();
    LoseWith(lives, 3, Minutes(5));
    // The routine takes a shared pointer, so one is made from the reference and cast to the
    // system's own type.
    Kovalt::Run(
        LifeSystem::DebugLogic(std::static_pointer_cast<LifeSystem>(lives.shared_from_this())));
    RunFrames();
    const auto text = [](std::string_view name) {
        return DebugPanel::GetEntry(name, "Lives")->message->Text();
    };
    EXPECT_EQ(text("Life Count"), "3/5");
    // Five of the twenty minutes are gone. The text may still read 00:15:00 or already 00:14:59,
    // so both minutes are accepted.
    EXPECT_THAT(text("Life Recovering"), testing::MatchesRegex("00:1[45]:[0-9][0-9]"));
    EXPECT_EQ(text("Life Lock"), "false");

    dynamic_cast<DebugPanel::ActionMessage&>(*DebugPanel::GetEntry("Recover", "Lives")->message)
        .Run();
    dynamic_cast<DebugPanel::ActionMessage&>(
        *DebugPanel::GetEntry("Infinite for 1 hour", "Lives")->message)
        .Run();
    // The texts are brought up to date as frames run, so the count is read after the clock has
    // moved by a second.
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(text("Life Count"), "5/5");
    EXPECT_EQ(text("Life Recovering"), "No");
    EXPECT_TRUE(lives.HasInfiniteLife());
}

} // namespace
} // namespace Kovalt
