#pragma once

#include "engine/platform/ad_service.h"
#include "engine/platform/file_system.h"
#include "engine/platform/network.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace Kovalt::inline Engine {

// The real disks, with files in memory laid over them and a switch that makes them fail.
class HeadlessFileSystem final : public FileSystem {
public:
    // Reading `path` gives these bytes from now on, whatever the disk holds.
    void Shadow(const std::string& path, std::string bytes);

    bool Exists(const std::string& path) override;
    std::optional<std::string> Read(const std::string& path) override;
    void Write(const std::string& path, std::string_view bytes) override;

    bool failWrites = false;

private:
    std::map<std::string, std::string> shadows;
};

// A network that never leaves the machine, whatever servers the game's data names.
class HeadlessNetwork final : public Network {
public:
    // Given a datagram that was sent, returns the peer's reply, or nothing for silence.
    using Responder = std::function<std::optional<Datagram>(Ipv4Address peer, const Datagram&)>;

    Ipv4Address Resolve(const std::string& host) override;
    std::unique_ptr<UdpSocket> Connect(Ipv4Address address, std::uint16_t port) override;

    // The only names that resolve, besides addresses that are spelt out.
    std::map<std::string, Ipv4Address> hosts{{"localhost", {127, 0, 0, 1}}};
    // Plays every peer when it is set; silence then costs its timeout on the current clock. Without
    // it the sockets are real, and reach the loopback addresses only.
    Responder responder;
};

// Adverts that are ready, and end, when a test says so.
class HeadlessAdService final : public AdService {
public:
    void Initialize(const std::string& key) override { applicationKey = key; }
    // Nothing is available before Initialize.
    AdPlacementState StateOf(const std::string& placement) const override;

    void SetReady(const std::string& placement, bool ready = true);
    bool IsShowing() const { return !running.empty(); }
    // Ends the oldest show that is running. Raises InvalidOperationError without one.
    void Finish(AdResult result);

    std::optional<std::string> applicationKey;
    // The placements of all shows that have started, in order.
    std::vector<std::string> shown;

private:
    void Play(const std::string& placement, ResultHandler finish) override;

    std::set<std::string> readyPlacements;
    std::deque<ResultHandler> running;
};

} // namespace Kovalt::inline Engine
