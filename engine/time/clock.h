#pragma once

#include "engine/time/date_time.h"

#include <atomic>
#include <memory>

namespace Kovalt::inline Engine {

// The device's clocks. Nothing else in the program reads the time from the system, so a test can
// replace them.
class Clock {
public:
    virtual ~Clock() = default;

    // The system's clocks until Use names others.
    static Clock& Current();
    static void Use(std::shared_ptr<Clock> clock);

    // The local wall clock. The player and summer time can move it either way.
    virtual DateTime Now() = 0;
    virtual DateTime UtcNow() = 0;
    // The time since some fixed moment. It is never negative and never goes back.
    virtual TimeSpan Monotonic() = 0;
    virtual void Sleep(TimeSpan span) = 0;
};

// The clocks of the machine itself.
class SystemClock final : public Clock {
public:
    DateTime Now() override;
    DateTime UtcNow() override;
    TimeSpan Monotonic() override;
    void Sleep(TimeSpan span) override;
};

// Clocks that move only when told to, and by a little on every read: some loops spin until a time
// gate opens, and would never end otherwise.
class VirtualClock final : public Clock {
public:
    // Makes a new one the current clock.
    static std::shared_ptr<VirtualClock> Install();

    DateTime Now() override { return UtcNow() + utcOffset; }
    DateTime UtcNow() override { return wallAtStart + Monotonic(); }
    TimeSpan Monotonic() override { return TimeSpan(elapsedTicks += tickPerRead.Ticks()); }
    void Sleep(TimeSpan span) override { Advance(span); }

    void Advance(TimeSpan span) { elapsedTicks += span.Ticks(); }
    // Sets the local wall clock alone, as a player would.
    void SetNow(DateTime now) { wallAtStart = now - utcOffset - TimeSpan(elapsedTicks); }

    TimeSpan tickPerRead{TimeSpan::ticksPerMillisecond / 100};
    TimeSpan utcOffset;

private:
    DateTime wallAtStart{CalendarTime{.year = 2030, .month = 6, .day = 15, .hour = 12}};
    std::atomic<std::int64_t> elapsedTicks = 0;
};

} // namespace Kovalt::inline Engine
