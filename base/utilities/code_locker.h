#pragma once

#include "engine/core/scope_exit.h"
#include "engine/time/clock.h"

#include <atomic>

namespace Kovalt::inline Utilities {

// A lock flag without an owner: any thread may free it. It is not re-entrant, so code that may be
// called from inside the guarded section uses TryLock and takes another path when that fails.
class CodeLocker {
public:
    bool Locked() const { return locked; }
    void SetLocked(bool value) { locked = value; }

    bool TryLock() { return !locked.exchange(true); }
    void Unlock() { locked = false; }

    // Waits for the flag, and holds it for as long as the result lives.
    [[nodiscard]] auto Lock() {
        while (!TryLock())
            Clock::Current().Sleep(TimeSpan::FromMilliseconds(10));
        return ScopeExit([this] { Unlock(); });
    }

private:
    std::atomic<bool> locked = false;
};

} // namespace Kovalt::inline Utilities
