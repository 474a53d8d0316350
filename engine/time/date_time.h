#pragma once

#include <compare>
#include <cstdint>

namespace Kovalt::inline Engine {

// A duration in ticks of 100 ns. Arithmetic that leaves the range raises OverflowError.
class TimeSpan {
public:
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerDay = 86'400 * ticksPerSecond;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}

    // Both round to whole milliseconds, halves away from zero.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks; }
    double TotalSeconds() const { return static_cast<double>(ticks) / ticksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / ticksPerMillisecond; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }

    auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

// A date and a time of day as a calendar and a clock show them.
struct CalendarTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CalendarTime&) const = default;
};

// A moment in ticks since the year 1 began, up to the end of the year 9999. It does not know its
// time zone. Leaving the range raises OutOfRangeError.
class DateTime {
public:
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    explicit DateTime(const CalendarTime& time);

    static DateTime UnixEpoch() { return DateTime(CalendarTime{.year = 1970}); }

    constexpr std::int64_t Ticks() const { return ticks; }
    // The midnight that began this day.
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::ticksPerDay); }
    CalendarTime ToCalendar() const;

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(ticks) + span).Ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(ticks) - span).Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks = 0;
};

} // namespace Kovalt::inline Engine
