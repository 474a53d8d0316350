/*
 * Puts memory and scripted behaviour in front of the real disks, network and adverts. File reads
 * look in the shadows first and then on the disk, while writes go to the disk. A connection made
 * while a responder is set never touches a real socket: Send runs the responder and queues its
 * reply, and Receive takes it from the queue. A show queues its result handler in Play, and Finish
 * later runs the oldest one.
 */
#include "engine/platform/headless_services.h"

#include "engine/time/clock.h"

#include <arpa/inet.h>

#include <filesystem>

namespace Kovalt::inline Engine {
namespace {

std::string Normalized(const std::string& path) {
    // Brings the spellings of a path to one key: "data/./a.txt" and "data/x/../a.txt" both become
    // "data/a.txt". Only the text is worked on, so an absolute and a relative path to one file
    // remain two keys.
    return std::filesystem::path(path).lexically_normal();
}

class AnsweredUdpSocket final : public UdpSocket {
public:
    AnsweredUdpSocket(Ipv4Address peer, HeadlessNetwork::Responder responder)
        : peer(peer), responder(std::move(responder)) {}

    void Send(std::span<const std::uint8_t> datagram) override {
        // The responder runs inside Send, so its reply is already waiting when Receive is called.
        // Silence queues nothing.
        if (auto reply = responder(peer, Datagram(datagram.begin(), datagram.end())))
            replies.push_back(std::move(*reply));
    }

    Datagram Receive(TimeSpan timeout) override {
        if (replies.empty()) {
            // Spends the whole timeout, as a real wait would. A queued reply costs no time.
            Clock::Current().Sleep(timeout);
            throw NetworkError("The peer did not answer");
        }
        Datagram reply = std::move(replies.front());
        replies.pop_front();
        return reply;
    }

private:
    Ipv4Address peer;
    HeadlessNetwork::Responder responder;
    std::deque<Datagram> replies;
};

} // namespace

void HeadlessFileSystem::Shadow(const std::string& path, std::string bytes) {
    shadows[Normalized(path)] = std::move(bytes);
}

bool HeadlessFileSystem::Exists(const std::string& path) {
    return shadows.contains(Normalized(path)) || FileSystem::Exists(path);
}

std::optional<std::string> HeadlessFileSystem::Read(const std::string& path) {
    const auto shadow = shadows.find(Normalized(path));
    return shadow != shadows.end() ? shadow->second : FileSystem::Read(path);
}

void HeadlessFileSystem::Write(const std::string& path, std::string_view bytes) {
    if (failWrites)
        throw FileError("Cannot write " + path + ": writes are set to fail");
    // Reaches the disk even for a shadowed path, whose reads go on giving the shadow's bytes.
    FileSystem::Write(path, bytes);
}

Ipv4Address HeadlessNetwork::Resolve(const std::string& host) {
    if (const auto known = hosts.find(host); known != hosts.end())
        return known->second;
    Ipv4Address address{};
    if (inet_pton(AF_INET, host.c_str(), address.data()) != 1)
        throw NetworkError("Cannot resolve \"" + host + "\": it is not among the known hosts");
    return address;
}

std::unique_ptr<UdpSocket> HeadlessNetwork::Connect(Ipv4Address address, std::uint16_t port) {
    if (responder)
        return std::make_unique<AnsweredUdpSocket>(address, responder);
    if (address[0] != IN_LOOPBACKNET)
        throw NetworkError("Cannot connect to another machine");
    return Network::Connect(address, port);
}

AdPlacementState HeadlessAdService::StateOf(const std::string& placement) const {
    if (!applicationKey)
        return AdPlacementState::NotAvailable;
    return readyPlacements.contains(placement) ? AdPlacementState::Ready
                                               : AdPlacementState::Waiting;
}

void HeadlessAdService::SetReady(const std::string& placement, bool ready) {
    // The insertion reports whether the name was new, so onReady is raised once until the
    // placement is made unready again. The name is in the set before the handlers run.
    if (!ready)
        readyPlacements.erase(placement);
    else if (readyPlacements.insert(placement).second)
        onReady.Raise(placement);
}

void HeadlessAdService::Finish(AdResult result) {
    if (running.empty())
        throw InvalidOperationError("No advert is showing");
    // The handler leaves the queue before it runs, so it can start another show without disturbing
    // the one that is ending.
    const ResultHandler finish = std::move(running.front());
    running.pop_front();
    finish(result);
}

void HeadlessAdService::Play(const std::string& placement, ResultHandler finish) {
    shown.push_back(placement);
    running.push_back(std::move(finish));
}

} // namespace Kovalt::inline Engine
