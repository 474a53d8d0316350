#pragma once

#include "base/utilities/routine.h"
#include "engine/time/date_time.h"

#include <memory>

namespace Kovalt::inline Utilities {

// A time gate that grants access at most once per period of real time; setting the device's clock
// does not affect it. Copies are the same gate, so a routine can take one by value.
class DelayedAccess {
public:
    // When the first access is granted. The first two names do not mean what they suggest.
    enum class AccessMoment {
        Delayed,    // At once.
        ThisMoment, // One period from now.
        Unsync,     // After a random part of a period, drawn from the main generator.
    };

    // The delay is in seconds, and is rounded to whole milliseconds.
    explicit DelayedAccess(float delay, AccessMoment moment = AccessMoment::Delayed);
    // Declared so that moving copies too, and never leaves a gate without its state.
    DelayedAccess(const DelayedAccess&) = default;
    DelayedAccess& operator=(const DelayedAccess&) = default;

    // A grant starts the next period, so openings that were missed are never made up.
    bool GetAccess();
    // Closes the gate for a full period.
    void ResetTimer();
    // Opens the gate.
    void Break();
    // A routine that ends in the step in which it is granted access.
    Routine Wait();

private:
    TimeSpan timeSpan;
    // On the monotonic clock, which is never below zero.
    std::shared_ptr<TimeSpan> nextTime = std::make_shared<TimeSpan>();
};

} // namespace Kovalt::inline Utilities
