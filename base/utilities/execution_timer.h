#pragma once

#include "engine/time/date_time.h"

#include <functional>
#include <string>
#include <vector>

namespace Kovalt::inline Utilities {

// A stopwatch over a scope. It reports when it leaves the scope: to its callback, or without one
// to the Log.
class ExecutionTimer {
public:
    using Callback = std::function<void(const std::string& report)>;

    explicit ExecutionTimer(std::string title = "Execution", Callback onDispose = {});
    ExecutionTimer(const ExecutionTimer&) = delete;
    ExecutionTimer& operator=(const ExecutionTimer&) = delete;
    // A destructor cannot raise, so a report that fails here goes to the console as an exception.
    ~ExecutionTimer();

    // Adds a checkpoint. The report shows the time from each to the next.
    void Flash(std::string name = {});
    // Reports the time so far, and runs on.
    void Report() const;

    // A duration in milliseconds, written in the unit that suits it: "1.50s.", "500.00mcs.".
    static std::string TimeUnits(double time);

private:
    struct Checkpoint {
        double time;
        std::string name;
    };

    double ElapsedMilliseconds() const;
    std::string ReportText() const;

    TimeSpan start;
    std::string title;
    Callback onDispose;
    std::vector<Checkpoint> checkpoints;
};

} // namespace Kovalt::inline Utilities
