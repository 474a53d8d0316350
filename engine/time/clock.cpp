/*
 * Holds the shared current clock, a SystemClock until Use replaces it, and reads the machine's
 * clocks in whole ticks. Wall times are built on the Unix epoch.
 */
#include "engine/time/clock.h"

#include "engine/core/global.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Kovalt::inline Engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::ticksPerSecond>>;

struct CurrentClock {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

template <class ChronoClock>
TimeSpan SinceEpoch() {
    // Rounds down even before the epoch, where a plain cast would round toward zero: -150 ns
    // becomes -2 ticks, not -1.
    return TimeSpan(std::chrono::floor<Ticks>(ChronoClock::now().time_since_epoch()).count());
}

} // namespace

Clock& Clock::Current() {
    return *Global<CurrentClock>().clock;
}

void Clock::Use(std::shared_ptr<Clock> clock) {
    Global<CurrentClock>().clock = std::move(clock);
}

DateTime SystemClock::Now() {
    const DateTime utc = UtcNow();
    const std::time_t seconds = (utc - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is in seconds east of UTC, summer time included: two hours ahead is 7200, which
    // adds 72'000'000'000 ticks.
    return utc + TimeSpan(local.tm_gmtoff * TimeSpan::ticksPerSecond);
}

DateTime SystemClock::UtcNow() {
    return DateTime::UnixEpoch() + SinceEpoch<std::chrono::system_clock>();
}

TimeSpan SystemClock::Monotonic() {
    return SinceEpoch<std::chrono::steady_clock>();
}

void SystemClock::Sleep(TimeSpan span) {
    std::this_thread::sleep_for(Ticks(span.Ticks()));
}

std::shared_ptr<VirtualClock> VirtualClock::Install() {
    auto clock = std::make_shared<VirtualClock>();
    Use(clock);
    return clock;
}

} // namespace Kovalt::inline Engine
