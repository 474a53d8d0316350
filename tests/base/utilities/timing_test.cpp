/*
 * Checks gates that open periodically, execution timers, the lock and the main thread mark. The
 * timing tests run on a virtual clock that each test installs afresh and moves by hand, so waits
 * are exact and take no real time. The clock's wall time can be set back separately, which shows
 * that gates and timers measure elapsed time. The lock and thread tests use real threads instead.
 */
#include "base/utilities/code_locker.h"
#include "base/utilities/delayed_access.h"
#include "base/utilities/execution_timer.h"
#include "base/utilities/extensions_other.h"
#include "base/utilities/k_random.h"
#include "base/utilities/log.h"
#include "base/utilities/main_thread.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"

#include <gmock/gmock.h>

#include <thread>

namespace Kovalt {
namespace {

using enum DelayedAccess::AccessMoment;

struct Timing : testing::Test {
    // Reading the clock must not advance it, or the exact waits would drift. The member is
    // declared below but is already initialised when this body runs.
    Timing() { clock->tickPerRead = {}; }

    void Pass(double milliseconds) const {
        clock->Advance(TimeSpan::FromMilliseconds(milliseconds));
    }

    void SetClockBackAnHour() const { clock->SetNow(clock->Now().AddSeconds(-3600)); }

    // Lets time pass until the gate grants access.
    int MillisecondsUntilOpen(DelayedAccess& gate) const {
        // Returns 0 if the gate is open at once. The final check uses up the grant, so a second
        // call measures a full period. The limit ends the loop for a gate that does not open.
        int waited = 0;
        for (; !gate.GetAccess() && waited < 5000; ++waited)
            Pass(1);
        return waited;
    }

    std::shared_ptr<VirtualClock> clock = VirtualClock::Install();
};

TEST_F(Timing, AGateFirstOpensAtItsMoment) {
    Pass(7000);
    // The twin copies the main generator, so drawing from it foretells the delay the Unsync gate
    // will pick, here rounded to whole milliseconds.
    KRandom twin = KRandom::Main() = KRandom(99999);
    const int scattered = static_cast<int>(twin.Range(0.f, 2.f) * 1000 + .5f);

    for (const auto [moment, wait] :
         {std::pair{Delayed, 0}, {ThisMoment, 2000}, {Unsync, scattered}}) {
        DelayedAccess gate(2, moment);
        EXPECT_EQ(MillisecondsUntilOpen(gate), wait);
        EXPECT_EQ(MillisecondsUntilOpen(gate), 2000);
    }
    // The twin drew once. Equal states mean the three gates together also drew once, so the other
    // two kinds leave the generator alone.
    EXPECT_EQ(KRandom::Main(), twin);
}

TEST_F(Timing, AGateCountsEachPeriodFromItsLastGrantWhateverTheWallClockSays) {
    DelayedAccess gate(.05f, ThisMoment);
    // The grant comes at 1020, and the next is due 50 later, at 1070. Counting in fixed steps of
    // 50 would open the gate at 1050.
    Pass(1020);
    EXPECT_TRUE(gate.GetAccess());
    SetClockBackAnHour();
    EXPECT_EQ(MillisecondsUntilOpen(gate), 50);

    gate.Break();
    EXPECT_TRUE(gate.GetAccess());
    // 70 ms would be enough to open the gate, but the reset starts the period anew.
    Pass(70);
    gate.ResetTimer();
    EXPECT_EQ(MillisecondsUntilOpen(gate), 50);
    EXPECT_THROW(DelayedAccess(1e30f), OverflowError);
}

TEST_F(Timing, WaitingUsesUpTheGrantAndMayOutliveTheGate) {
    DelayedAccess gate(1);
    EXPECT_FALSE(gate.Wait().Step());
    EXPECT_FALSE(gate.GetAccess());

    // The gate is a temporary that is gone after this statement, so the routine must keep what it
    // needs to go on waiting.
    const Routine wait = DelayedAccess(1, ThisMoment).Wait();
    EXPECT_TRUE(wait.Step());
    Pass(1000);
    EXPECT_FALSE(wait.Step());
}

// The clock going back an hour must not show. The total is 12 + 1488 + 100 = 1600 ms; the last 100
// belong to no checkpoint. One without a name is given a number. The report is made when the timer
// leaves its scope, so the string is declared outside.
TEST_F(Timing, ATimerReportsTheTimeBetweenItsCheckpoints) {
    std::string report;
    {
        ExecutionTimer timer("Loading", [&](const std::string& text) { report = text; });
        Pass(12);
        timer.Flash("Parse");
        SetClockBackAnHour();
        Pass(1488);
        timer.Flash();
        Pass(100);
    }
    EXPECT_EQ(report, "Loading:\nTotal: 1.60s.\nParse: 12.00ms.\nCheckpoint1: 1.49s.");
}

TEST_F(Timing, ATimerWithoutACallbackReportsToTheLog) {
    struct LastLine : KDebug::ILogger {
        void OnLogMessage(const KDebug::IMessage& message) override { text = message.Head(); }
        std::string text;
    };
    const auto last = std::make_shared<LastLine>();
    KDebug::Log::AddLogger(last);
    {
        const ExecutionTimer timer;
        Pass(3);
    }
    // Without checkpoints the report is a single line, under a default name.
    EXPECT_EQ(last->text, "Execution: 3.00ms.");
}

// Report passes the callback's error to its caller, but an exception leaving a destructor would
// end the program, so at the end of the scope it becomes one console entry.
TEST_F(Timing, AReportThatFailsAtTheEndOfTheScopeGoesToTheConsole) {
    Console::SetEcho(false);
    {
        const ExecutionTimer timer("Loading", [](const std::string&) { throw FormatError(); });
        EXPECT_THROW(timer.Report(), FormatError);
    }
    EXPECT_EQ(Console::History().size(), 1u);
}

// Times are in milliseconds, and the sign does not affect the unit. Exactly .001 still counts as
// 1000 ns. A tiny value other than zero is shown as ~0 to tell it from a true 0.
TEST_F(Timing, DurationsAreWrittenInTheUnitThatSuitsThem) {
    const std::pair<double, const char*> cases[] = {
        {1000, "1.00s."},  {1, "1.00ms."},   {.5, "500.00mcs."}, {.001, "1000.00ns."},
        {1e-6, "1.00ns."}, {-2, "-2.00ms."}, {0, "0"},           {1e-9, "~0"}};
    for (const auto& [time, text] : cases)
        EXPECT_EQ(ExecutionTimer::TimeUnits(time), text);
}

// A moment still to come gives a negative span. Mixing local and UTC time would put the result off
// by 7200 seconds.
TEST_F(Timing, TimeSpanFromNowIsMeasuredOnTheLocalClock) {
    clock->utcOffset = TimeSpan::FromSeconds(7200);
    EXPECT_EQ(TimeSpanFromNow(clock->Now().AddSeconds(5)).TotalSeconds(), -5);
}

// The lock is taken on one thread and released on another, which this type allows, unlike
// std::mutex. It is not recursive: TryLock fails even on the thread that holds it.
TEST(CodeLocker, LockWaitsForAnotherThreadAndHoldsForItsScope) {
    CodeLocker locker;
    ASSERT_TRUE(locker.TryLock());
    bool wasFreed = false;
    const std::jthread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Set before unlocking, so that whoever gets the lock next is sure to see it.
        wasFreed = true;
        locker.Unlock();
    });
    {
        const auto lock = locker.Lock();
        EXPECT_TRUE(wasFreed);
        EXPECT_FALSE(locker.TryLock());
    }
    EXPECT_FALSE(locker.Locked());
}

TEST(MainThread, IsOnlyTheThreadThatWasRecorded) {
    // Needs a process in which this thread has not been recorded yet.
    EXPECT_FALSE(Utils::IsMainThread());
    Utils::SetMainThread();
    EXPECT_TRUE(Utils::IsMainThread());
    std::thread([] { EXPECT_FALSE(Utils::IsMainThread()); }).join();
}

} // namespace
} // namespace Kovalt
