/*
 * Times a scope on the monotonic clock, from construction to destruction. Flash stores the time
 * since the start under a name, ReportText turns these stored times into steps, and Report passes
 * the text on. The destructor makes a last report, even after ones made by hand.
 */
#include "base/utilities/execution_timer.h"

#include "base/utilities/log.h"
#include "engine/core/console.h"
#include "engine/time/clock.h"

#include <fmt/core.h>

namespace Kovalt::inline Utilities {

ExecutionTimer::ExecutionTimer(std::string title, Callback onDispose)
    : start(Clock::Current().Monotonic()),
      title(std::move(title)),
      onDispose(std::move(onDispose)) {}

ExecutionTimer::~ExecutionTimer() {
    Console::Guard([this] { Report(); });
}

void ExecutionTimer::Flash(std::string name) {
    // The number counts named checkpoints too: an unnamed one after two others is Checkpoint2.
    if (name.empty())
        name = fmt::format("Checkpoint{}", checkpoints.size());
    checkpoints.push_back({ElapsedMilliseconds(), std::move(name)});
}

void ExecutionTimer::Report() const {
    if (onDispose)
        onDispose(ReportText());
    else
        KDebug::Log::Plain(ReportText());
}

std::string ExecutionTimer::TimeUnits(double time) {
    if (time < 0)
        return "-" + TimeUnits(-time);
    // The unit is chosen before rounding, so 999.999 is written as "1000.00ms.".
    if (time >= 1000)
        return fmt::format("{:.2f}s.", time / 1000);
    if (time >= 1)
        return fmt::format("{:.2f}ms.", time);
    // These bounds are floats, and the first lies just above the double 0.001.
    if (time >= 1e-3f)
        return fmt::format("{:.2f}mcs.", time * 1e3);
    if (time >= 1e-6f)
        return fmt::format("{:.2f}ns.", time * 1e6);
    return time == 0 ? "0" : "~0";
}

double ExecutionTimer::ElapsedMilliseconds() const {
    return (Clock::Current().Monotonic() - start).TotalMilliseconds();
}

std::string ExecutionTimer::ReportText() const {
    const std::string total = TimeUnits(ElapsedMilliseconds());
    if (checkpoints.empty())
        return fmt::format("{}: {}", title, total);

    std::string report = fmt::format("{}:\nTotal: {}", title, total);
    double previous = 0;
    for (const auto& [time, name] : checkpoints) {
        // Checkpoints at 5 and 12 ms show 5.00ms. and 7.00ms.; time after the last one counts only
        // in the total.
        report += fmt::format("\n{}: {}", name, TimeUnits(time - previous));
        previous = time;
    }
    return report;
}

} // namespace Kovalt::inline Utilities
