#pragma once

#include "engine/core/errors.h"
#include "engine/time/date_time.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Kovalt::inline Engine {

// A name that does not resolve, a peer that refuses, or a wait that timed out.
struct NetworkError : Error {
    using Error::Error;
};

using Ipv4Address = std::array<std::uint8_t, 4>;
using Datagram = std::vector<std::uint8_t>;

// A socket that exchanges datagrams with one peer and hears nobody else.
class UdpSocket {
public:
    virtual ~UdpSocket() = default;

    virtual void Send(std::span<const std::uint8_t> datagram) = 0;
    // Waits for the next datagram and gives the whole of it.
    virtual Datagram Receive(TimeSpan timeout) = 0;
};

// The machine's IPv4 network. Calls block, here and on a socket, and failures raise NetworkError.
class Network {
public:
    virtual ~Network() = default;

    // The first IPv4 address of a host's name, or the address that the text spells out.
    virtual Ipv4Address Resolve(const std::string& host);
    virtual std::unique_ptr<UdpSocket> Connect(Ipv4Address address, std::uint16_t port);
};

} // namespace Kovalt::inline Engine
