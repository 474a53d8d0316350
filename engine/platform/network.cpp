/*
 * Exchanges UDP datagrams through the system's sockets. Resolve turns a name into four address
 * bytes, and Connect makes a socket bound to that address and a port. Failed system calls end in a
 * NetworkError with the system's own text for the error.
 */
#include "engine/platform/network.h"

#include "engine/core/scope_exit.h"
#include "engine/platform/descriptor.h"

#include <fmt/core.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <system_error>

namespace Kovalt::inline Engine {
namespace {

// UDP stores a datagram's length in 16 bits, so a buffer of this size never cuts one short.
constexpr std::size_t largestDatagram = 65'535;

class SystemUdpSocket final : public UdpSocket {
public:
    // The name is built before the socket, because Fail already needs it in this constructor.
    SystemUdpSocket(Ipv4Address address, std::uint16_t port)
        : peerName(
              fmt::format("{}.{}.{}.{}:{}", address[0], address[1], address[2], address[3], port)),
          descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        // The bytes are in network order already and are copied as they are; only the port has to
        // be converted.
        peer.sin_addr = std::bit_cast<in_addr>(address);
        // Connecting a UDP socket sends nothing. It fixes the peer for send and makes the system
        // drop datagrams from others, so success does not show that anyone is listening.
        if (!descriptor.IsOpen() ||
            connect(descriptor.Number(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0)
            Fail("connect to", errno);
    }

    void Send(std::span<const std::uint8_t> datagram) override {
        if (send(descriptor.Number(), datagram.data(), datagram.size(), 0) < 0)
            Fail("send to", errno);
    }

    // A signal ends the wait as a failure: those that the game handles ask it to quit.
    Datagram Receive(TimeSpan timeout) override {
        pollfd wait{.fd = descriptor.Number(), .events = POLLIN};
        // The limits apply before the cast: a negative number would make poll wait for ever, and
        // one above INT_MAX would not fit. Fractions are dropped, so 2.9 waits for 2 milliseconds.
        const double milliseconds = std::clamp<double>(timeout.TotalMilliseconds(), 0, INT_MAX);
        // A timeout is no error to poll and leaves errno unset, hence the code given here.
        if (const int ready = poll(&wait, 1, static_cast<int>(milliseconds)); ready <= 0)
            Fail("receive from", ready == 0 ? ETIMEDOUT : errno);

        Datagram datagram(largestDatagram);
        // The system may still discard a datagram after poll has announced it, for a bad checksum
        // say. Without the flag, recv would then block past the timeout.
        const ssize_t size = recv(wait.fd, datagram.data(), datagram.size(), MSG_DONTWAIT);
        if (size < 0)
            Fail("receive from", errno);
        // A size of 0 is a valid, empty datagram and not a failure.
        datagram.resize(size);
        return datagram;
    }

private:
    [[noreturn]] void Fail(std::string_view action, int code) const {
        throw NetworkError(fmt::format("Cannot {} {}: {}", action, peerName,
                                       std::generic_category().message(code)));
    }

    std::string peerName;
    Descriptor descriptor;
};

} // namespace

Ipv4Address Network::Resolve(const std::string& host) {
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below correct.
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int code = getaddrinfo(host.c_str(), nullptr, &wanted, &found))
        throw NetworkError(fmt::format("Cannot resolve \"{}\": {}", host, gai_strerror(code)));
    // The list exists only after a successful lookup, and is freed once the address has been
    // copied into the result.
    const ScopeExit release([found] { freeaddrinfo(found); });
    return std::bit_cast<Ipv4Address>(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
}

std::unique_ptr<UdpSocket> Network::Connect(Ipv4Address address, std::uint16_t port) {
    return std::make_unique<SystemUdpSocket>(address, port);
}

} // namespace Kovalt::inline Engine
