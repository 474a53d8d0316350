/*
 * Asks one time server for the UTC time with a single datagram and decodes its reply. The reply
 * passes checks of its length, mode, synchronization and stratum before its transmit time is
 * converted from seconds since 1900. A failure on the way leaves the result empty, and the caller
 * can turn to another server.
 */
#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "framework/device/network_time.h"

namespace Kovalt::inline Services {
namespace {

constexpr std::size_t packetSize = 48;
constexpr std::size_t transmitTimeOffset = 40;
constexpr TimeSpan replyTimeout{3 * TimeSpan::ticksPerSecond};

// A packet's first byte holds the leap indicator, the version and the mode, in 2, 3 and 3 bits.
constexpr std::uint8_t clientRequest = 0x1B;
constexpr int serverMode = 4;
constexpr int unsynchronizedLeap = 3;
constexpr int lastStratum = 15;

// Reads four bytes, the most significant first: 0, 0, 1, 2 give 258. The caller makes sure that
// the packet is long enough.
std::uint32_t WordAt(const Datagram& packet, std::size_t offset) {
    std::uint32_t word = 0;
    for (std::size_t index = 0; index < sizeof word; ++index)
        word = word << 8 | packet[offset + index];
    return word;
}

bool IsFromSynchronizedServer(const Datagram& reply) {
    // A first byte of 0x1C is 00 011 100 in bits: leap 0 and mode 4, which passes. 0xDC has leap 3
    // and is refused, as is a stratum of 0.
    const int leap = reply[0] >> 6;
    const int mode = reply[0] & 0b111;
    const int stratum = reply[1];
    return mode == serverMode && leap != unsynchronizedLeap && stratum >= 1 &&
           stratum <= lastStratum;
}

std::optional<DateTime> TransmitTimeOf(const Datagram& reply) {
    // The length is tested first, because the check after it reads bytes by index.
    if (reply.size() < packetSize || !IsFromSynchronizedServer(reply))
        return std::nullopt;
    std::int64_t seconds = WordAt(reply, transmitTimeOffset);
    const std::int64_t fraction = WordAt(reply, transmitTimeOffset + 4);
    if (seconds == 0 && fraction == 0)
        return std::nullopt;

    // The seconds since 1900 have had their top bit set since 1968, and wrap round in 2036.
    constexpr std::int64_t era = std::int64_t{1} << 32;
    if (seconds < era / 2)
        seconds += era;
    // The fraction counts units of 1/2^32 second: 0x80000000 * 1000 >> 32 is 500 ms. The product
    // needs 64 bits.
    const std::int64_t milliseconds = seconds * 1000 + (fraction * 1000 >> 32);
    return DateTime(CalendarTime{.year = 1900}) +
           TimeSpan(milliseconds * TimeSpan::ticksPerMillisecond);
}

} // namespace

std::optional<DateTime> NetworkTime::NTPServer::GetTime() const {
    if (URL.empty())
        return std::nullopt;

    std::optional<DateTime> time;
    Console::Guard([&] {
        Network& network = Platform::Current().Sockets();
        const auto socket = network.Connect(network.Resolve(URL), port);
        socket->Send(std::array<std::uint8_t, packetSize>{clientRequest});
        time = TransmitTimeOf(socket->Receive(replyTimeout));
        // Thrown so that an unusable reply is logged by the guard just as a socket error is.
        if (!time)
            throw NetworkError("The reply of " + URL + " does not tell the time");
    });
    return time;
}

void NetworkTime::NTPServer::Serialize(Writer& writer) const {
    writer.Write("URL", URL);
}

void NetworkTime::NTPServer::Deserialize(const Reader& reader) {
    reader.Read("URL", URL);
}

} // namespace Kovalt::inline Services
