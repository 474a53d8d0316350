/*
 * Converts between calendar fields, durations and ticks, counting days from 1 January of the year
 * 1. Spans that don't fit throw OverflowError, and dates outside the years 1 to 9999 throw
 * OutOfRangeError.
 */
#include "engine/time/date_time.h"

#include "engine/core/errors.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace Kovalt::inline Engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days firstDay = chrono::year(1) / 1 / 1;

[[noreturn]] void ThrowTooLong() {
    throw OverflowError("The time span is too long");
}

std::int64_t TicksOf(const CalendarTime& time) {
    const auto date = chrono::year(time.year) / time.month / time.day;
    // Checked before the conversion to days, which would turn 30 February into a day in March.
    if (time.year < 1 || time.year > 9999 || !date.ok())
        throw OutOfRangeError("There is no such date");
    // For the start of 1970 this is 719'162 days, or 62'135'596'800 seconds.
    const chrono::seconds elapsed = chrono::sys_days(date) - firstDay + chrono::hours(time.hour) +
                                    chrono::minutes(time.minute) + chrono::seconds(time.second);
    return elapsed.count() * TimeSpan::ticksPerSecond;
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // 0.0625 s is 62.5 ms, which rounds to 63.
    return FromMilliseconds(seconds * 1000);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / ticksPerMillisecond;
    const double whole = std::round(milliseconds);
    // Negated so that NaN throws too. The limit keeps both the cast and the product below within
    // 64 bits.
    if (!(std::abs(whole) <= limit))
        ThrowTooLong();
    return TimeSpan(static_cast<std::int64_t>(whole) * ticksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    TimeSpan sum;
    // Signed overflow is undefined in C++, so the builtin detects it instead of a test on the sum.
    if (__builtin_add_overflow(ticks, other.ticks, &sum.ticks))
        ThrowTooLong();
    return sum;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    TimeSpan difference;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference.ticks))
        ThrowTooLong();
    return difference;
}

DateTime::DateTime(std::int64_t ticks) : ticks(ticks) {
    if (ticks < 0 || ticks > maxTicks)
        throw OutOfRangeError("A date must lie in the years 1 to 9999");
}

DateTime::DateTime(const CalendarTime& time) : DateTime(TicksOf(time)) {}

CalendarTime DateTime::ToCalendar() const {
    const chrono::year_month_day date = firstDay + chrono::days(ticks / TimeSpan::ticksPerDay);
    // Evaluated from left to right: first the ticks since midnight, then whole seconds, dropping
    // the fraction. The result is below 86'400; 45'296 gives 12:34:56.
    const auto seconds = static_cast<int>(ticks % TimeSpan::ticksPerDay / TimeSpan::ticksPerSecond);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = seconds / 3600,
            .minute = seconds / 60 % 60,
            .second = seconds % 60};
}

} // namespace Kovalt::inline Engine
