#pragma once

#include "engine/core/event.h"
#include "framework/device/time_provider.h"
#include "framework/integrations/integration.h"

namespace Kovalt::inline Services {

// The time as servers tell it. Between two requests it follows the device's clock, and asks again
// when that jumps or the game regains the focus. A request blocks the main thread.
class NetworkTime final : public Integration, public ITimeProvider {
public:
    class NTPServer;

    std::string GetName() const override { return "Network Time"; }
    void Initialize() override;

    // False from the start of a request until it has succeeded, and then the time cannot be read:
    // Now and UTCNow raise InvalidOperationError.
    bool HasTime() const override { return utcNow.has_value(); }
    DateTime Now() const override { return UTCNow() + timeZone; }
    DateTime UTCNow() const override;
    TimeSpan Zone() const { return timeZone; }

    // Calls the action once, in the first frame in which UTCNow has reached `time`.
    void Schedule(std::function<void()> action, DateTime time);

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // They are asked in this order, and the first answer counts.
    std::vector<std::shared_ptr<NTPServer>> servers;
    // Only shown on the debug panel.
    TimeSpan debugTimeOffset;
    // After every request that succeeds.
    Event<> onGetTime;

private:
    struct Task {
        std::function<void()> action;
        DateTime time;
    };

    static Routine Keeping(std::weak_ptr<NetworkTime> weakSelf);
    static Routine Displaying(std::weak_ptr<NetworkTime> weakSelf);

    void Forget();
    bool AskServers();
    void FollowDeviceClock();
    void RunDueTasks();

    std::optional<DateTime> utcNow;
    TimeSpan timeZone;
    // What the device's clock showed when utcNow was right.
    DateTime lastUpdate;
    bool needToRequest = true;
    std::vector<Task> tasks;
    Subscription focusWatch;
};

// A server of the Simple Network Time Protocol (RFC 4330).
class NetworkTime::NTPServer final : public ISerializable {
public:
    // In UTC. It waits up to three seconds for the reply; a failure is logged and gives nothing.
    std::optional<DateTime> GetTime() const;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The name of its host.
    std::string URL;
    // Not stored.
    std::uint16_t port = 123;
};

} // namespace Kovalt::inline Services
