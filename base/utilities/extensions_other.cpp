/*
 * Gives the local time passed since a moment, and runs actions so that their exceptions, an empty
 * std::function's included, go to the Log.
 */
#include "base/utilities/extensions_other.h"

#include "base/utilities/log.h"
#include "engine/time/clock.h"

namespace Kovalt::inline Extensions::inline ExtensionsOther {

TimeSpan TimeSpanFromNow(DateTime time) {
    return Clock::Current().Now() - time;
}

void InvokeSafe(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        KDebug::Log::Exception(std::current_exception());
    }
}

} // namespace Kovalt::inline Extensions::inline ExtensionsOther
