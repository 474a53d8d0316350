#pragma once

#include "engine/time/clock.h"

namespace Kovalt::inline Services {

// A clock that may not know the time yet. Ask HasTime before reading it.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;

    virtual bool HasTime() const = 0;
    // The local time.
    virtual DateTime Now() const = 0;
    virtual DateTime UTCNow() const = 0;
};

// The device's clock, which the player can set.
class SystemTimeProvider final : public ITimeProvider {
public:
    bool HasTime() const override { return true; }
    DateTime Now() const override { return Clock::Current().Now(); }
    DateTime UTCNow() const override { return Clock::Current().UtcNow(); }
};

} // namespace Kovalt::inline Services
