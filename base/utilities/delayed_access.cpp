/*
 * Compares the clock with one deadline shared by all copies of a gate: with a delay of 2, a grant
 * at 10 s moves it to 12 s.
 */
#include "base/utilities/delayed_access.h"

#include "base/utilities/k_random.h"
#include "engine/time/clock.h"

namespace Kovalt::inline Utilities {

DelayedAccess::DelayedAccess(float delay, AccessMoment moment)
    : timeSpan(TimeSpan::FromSeconds(delay)) {
    if (moment == AccessMoment::ThisMoment) {
        ResetTimer();
    } else if (moment == AccessMoment::Unsync) {
        const TimeSpan wait = TimeSpan::FromSeconds(KRandom::Main().Range(0.f, delay));
        *nextTime = Clock::Current().Monotonic() + wait;
    }
}

bool DelayedAccess::GetAccess() {
    if (Clock::Current().Monotonic() < *nextTime)
        return false;
    ResetTimer();
    return true;
}

void DelayedAccess::ResetTimer() {
    *nextTime = Clock::Current().Monotonic() + timeSpan;
}

void DelayedAccess::Break() {
    *nextTime = {};
}

Routine DelayedAccess::Wait() {
    // The gate is a parameter because the coroutine's frame keeps a copy of it, while a capture
    // would die with the lambda.
    return [](DelayedAccess gate) -> Routine {
        while (!gate.GetAccess())
            co_yield NextStep;
    }(*this);
}

} // namespace Kovalt::inline Utilities
