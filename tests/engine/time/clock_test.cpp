/*
 * Checks calendar arithmetic, the rounding of durations and the virtual clock, which a test
 * installs globally and ResetGlobals takes away again. Results outside the supported range throw
 * instead of wrapping.
 */
#include "engine/core/errors.h"
#include "engine/core/global.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace Kovalt {
namespace {

TEST(DateTime, CountsTicksFromTheYearOne) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime(DateTime::maxTicks).ToCalendar(), (CalendarTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(DateTime({2028, 2, 28, 23, 59, 59}).AddSeconds(2).ToCalendar(),
              (CalendarTime{2028, 2, 29, 0, 0, 1}));
    EXPECT_THROW(DateTime(DateTime::maxTicks) + TimeSpan(1), OutOfRangeError);
    EXPECT_THROW(DateTime().AddSeconds(-1), OutOfRangeError);
}

TEST(TimeSpan, RoundsSecondsToWholeMilliseconds) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.05f).Ticks(), 500'000);
    // -2.5 milliseconds round away from zero, to -3.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0025).TotalMilliseconds(), -3);
    EXPECT_THROW(TimeSpan::FromSeconds(1e30), OverflowError);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), OverflowError);
}

TEST(Clock, TheVirtualWallClockCanBeSetAloneAndAResetBringsTheSystemsBack) {
    const auto clock = VirtualClock::Install();
    const TimeSpan before = Clock::Current().Monotonic();
    clock->SetNow(DateTime(CalendarTime{.year = 2001}));
    clock->Sleep(TimeSpan::FromSeconds(90));

    EXPECT_EQ(Clock::Current().Now().ToCalendar(), (CalendarTime{2001, 1, 1, 0, 1, 30}));
    // Setting the wall clock leaves the monotonic time alone. Reading the clock moves it on by
    // tickPerRead, and two reads count here: Now and the second Monotonic.
    EXPECT_EQ(clock->Monotonic() - before,
              TimeSpan::FromSeconds(90) + clock->tickPerRead + clock->tickPerRead);

    ResetGlobals();
    EXPECT_NEAR((Clock::Current().UtcNow() - DateTime::UnixEpoch()).TotalSeconds(),
                static_cast<double>(std::time(nullptr)), 60);
}

} // namespace
} // namespace Kovalt
