/*
 * Checks NetworkTime against NTP servers faked by a responder, and once against a real one on this
 * machine. Reply builds the packet a server would send, and a test changes or drops the current
 * reply to alter the answer or silence the server. Launching asks for the time, which then runs on
 * with the virtual device clock until a jump or a regained focus makes it ask again. Scheduled
 * tasks wait until the time is known.
 */
#include "engine/platform/descriptor.h"
#include "framework/device/network_time.h"
#include "framework/labels/ui_refresh.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const DateTime newYear(CalendarTime{.year = 2024});
// NTP counts seconds from 1900: 2,208,988,800 up to 1970 and 1,704,067,200 more up to 2024.
constexpr std::uint32_t newYearSeconds = 3'913'056'000;

struct Reply {
    Datagram Bytes() const {
        Datagram bytes(48);
        bytes[0] = header;
        bytes[1] = stratum;
        for (int index = 0; index < 4; ++index) {
            // The transmit time fills the last 8 bytes, highest byte first: for seconds = 60, byte
            // 43 is 60 and bytes 40 to 42 are 0.
            bytes[43 - index] = static_cast<std::uint8_t>(seconds >> 8 * index);
            bytes[47 - index] = static_cast<std::uint8_t>(fraction >> 8 * index);
        }
        bytes.resize(size);
        return bytes;
    }

    // Leap bits 0, version 3 and mode 4, the mode of a server. The same byte with mode 3 is the
    // client's request, 0x1B.
    std::uint8_t header = 0x1C;
    std::uint8_t stratum = 2;
    std::uint32_t seconds = newYearSeconds;
    std::uint32_t fraction = 0;
    std::size_t size = 48;
};

class NetworkTimeTest : public FrameworkTest {
protected:
    NetworkTimeTest() {
        platform->Sockets().responder = [this](Ipv4Address, const Datagram& request) {
            EXPECT_EQ(request, (Reply{.header = 0x1B, .stratum = 0, .seconds = 0}.Bytes()));
            ++requests;
            return reply ? std::optional(reply->Bytes()) : std::nullopt;
        };
    }

    // The time is known, or has been asked for in vain, when this returns.
    NetworkTime& LaunchWith(std::initializer_list<std::string> hosts) {
        std::string servers;
        for (const std::string& host : hosts)
            servers += "{type: Kovalt.Services.NetworkTime+NTPServer, URL: \"" + host + "\"},";
        AddData("Integrations",
                "{items: {{type: Kovalt.Services.NetworkTime, servers: {" + servers + "}}}}");
        Launch();
        RunFrames();
        requests = 0;
        return *Integration::Get<NetworkTime>();
    }

    std::optional<Reply> reply = Reply();
    int requests = 0;
};

TEST_F(NetworkTimeTest, ReadsTheTransmitTimeOfEitherEra) {
    NetworkTime::NTPServer server;
    server.URL = "localhost";
    const DateTime wrap(CalendarTime{2036, 2, 7, 6, 28, 16});
    // wrap is the moment the 32-bit count starts again at 0. A high count is read as before it and
    // a low one as after it. A fraction of 0x8000'0000 is half a second, and one of all ones is
    // cut to 0.999.
    const std::pair<Reply, DateTime> cases[] = {
        {{.fraction = 0x8000'0000}, newYear.AddSeconds(0.5)},
        {{.header = 0xA4, .stratum = 15, .size = 68}, newYear},
        {{.stratum = 1, .seconds = 0xFFFF'FFFF, .fraction = 0xFFFF'FFFF}, wrap.AddSeconds(-0.001)},
        {{.seconds = 0, .fraction = 1}, wrap},
        {{.seconds = 60}, wrap.AddSeconds(60)},
    };
    for (const auto& [sent, time] : cases) {
        reply = sent;
        EXPECT_EQ(server.GetTime(), time) << sent.seconds;
    }
}

TEST_F(NetworkTimeTest, RefusesWhatIsNotTheReplyOfASynchronizedServer) {
    NetworkTime::NTPServer server;
    server.URL = "localhost";
    // In turn: two packets that are too short, a client's and a broadcast's mode, leap bits 3 for
    // a clock out of step, the strata just outside 1 to 15, and a transmit time of 0. With a
    // fraction of 1, that last one was accepted above.
    for (const Reply& sent :
         {Reply{.size = 0}, Reply{.size = 47}, Reply{.header = 0x1B}, Reply{.header = 0x1D},
          Reply{.header = 0xDC}, Reply{.stratum = 0}, Reply{.stratum = 16}, Reply{.seconds = 0}}) {
        reply = sent;
        EXPECT_EQ(server.GetTime(), std::nullopt) << testing::PrintToString(sent.Bytes());
        EXPECT_EQ(TakeErrors().size(), 1u);
    }
}

TEST_F(NetworkTimeTest, FollowsTheDeviceClockButAsksAgainWhenThatJumpsEitherWay) {
    VirtualClock& clock = platform->Clocks();
    clock.utcOffset = TimeSpan::FromSeconds(7200);
    NetworkTime& time = LaunchWith({"", "localhost", "never.asked"});
    EXPECT_EQ(time.Now() - time.UTCNow(), clock.utcOffset);

    clock.Advance(TimeSpan::FromSeconds(3));
    RunFrames();
    EXPECT_NEAR((time.UTCNow() - newYear).TotalSeconds(), 3, 0.1);
    EXPECT_EQ(requests, 0);

    for (const double jump : {65., -6., -86'400.}) {
        const DateTime before = time.UTCNow();
        // The clock leaps while the server goes on saying newYear. UTCNow first holds its last
        // value, then returns to newYear with the answer, which is why the difference is 0 in each
        // round.
        clock.SetNow(clock.Now().AddSeconds(jump));
        RunFrames();
        EXPECT_EQ(time.UTCNow(), before);
        RunFrames(3);
        EXPECT_EQ(std::exchange(requests, 0), 1) << jump;
        EXPECT_NEAR((time.UTCNow() - newYear).TotalSeconds(), 0, 0.1);
    }
}

TEST_F(NetworkTimeTest, IsUnknownFromARegainedFocusUntilAServerAnswers) {
    NetworkTime& time = LaunchWith({"localhost"});
    std::vector<bool> shown;
    UIRefresh::Add(std::make_shared<UIRefreshAction>([&] { shown.push_back(time.HasTime()); }));
    int answers = 0;
    const Subscription watch = time.onGetTime.Subscribe([&] { ++answers; });

    reply.reset();
    platform->SetFocus(false);
    platform->SetFocus(true);
    // 21 seconds in steps of 0.25 hold two vain requests. Afterwards one more is answered, and the
    // rest of the next 60 seconds brings no other.
    RunFrames(21 * 4, 0.25f);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THROW(time.UTCNow(), InvalidOperationError);

    reply = Reply();
    RunFrames(60 * 4, 0.25f);
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(answers, 1);
    EXPECT_THAT(shown, ElementsAre(false, true, true));
}

TEST_F(NetworkTimeTest, RunsEachTaskOnceWhenItsTimeIsKnownToHaveCome) {
    reply.reset();
    NetworkTime& time = LaunchWith({"localhost"});
    std::string ran;
    time.Schedule([&] { ran += 'c'; }, newYear.AddSeconds(30));
    time.Schedule({}, newYear);
    time.Schedule([] { throw Error("Faulty task"); }, newYear);
    time.Schedule(
        [&] {
            ran += 'a';
            time.Schedule([&] { ran += 'b'; }, newYear);
        },
        newYear);
    RunFrames(10);
    EXPECT_EQ(ran, "");
    TakeErrors();

    reply = Reply();
    for (int frame = 0; frame < 100 && !time.HasTime(); ++frame)
        RunFrames(1, 0.25f);
    // b was scheduled by a while the due tasks ran, so it waits for a later round even though its
    // time has come.
    EXPECT_EQ(ran, "a");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Faulty task")));
    // 29 seconds in, c is still a second away; 3 more bring it.
    RunFrames(29 * 4, 0.25f);
    EXPECT_EQ(ran, "ab");
    RunFrames(3 * 4, 0.25f);
    EXPECT_EQ(ran, "abc");
}

// A socket on a free port of this machine. It stays silent unless it is told to answer.
class LoopbackPeer {
public:
    LoopbackPeer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* const generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(descriptor.Number(), generic, size), 0);
        getsockname(descriptor.Number(), generic, &size);
        port = ntohs(address.sin_port);
        // Without a limit, a request that never comes would block AnswerOnce, and with it the join
        // of its thread, for ever.
        const timeval patience{.tv_sec = 30};
        setsockopt(descriptor.Number(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }

    void AnswerOnce(const Datagram& answer) const {
        sockaddr sender{};
        socklen_t size = sizeof sender;
        char request = 0;
        if (recvfrom(descriptor.Number(), &request, 1, 0, &sender, &size) > 0)
            sendto(descriptor.Number(), answer.data(), answer.size(), 0, &sender, size);
    }

    std::uint16_t port = 0;

private:
    Descriptor descriptor{socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
};

// A real time server. It leaves the machine's clock alone, and ends by itself after a minute.
class Chronyd {
public:
    Chronyd() {
        std::vector<std::string> words{JAMJAR_CHRONYD, "-U", "-x", "-d", "-t60", "-u"};
        // local stratum 3 makes it serve time though it follows no source itself.
        words.insert(words.end(),
                     {getpwuid(getuid())->pw_name, "local stratum 3", "allow 127.0.0.0/8",
                      "bindaddress 127.0.0.1", "port " + std::to_string(port), "cmdport 0",
                      "bindcmdaddress /", "pidfile " + folder.Path() + "/pid"});
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        if (posix_spawn(&process, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
            throw Error("Cannot start chronyd, which ./test.sh provides");
    }

    ~Chronyd() {
        // Waiting also keeps the process from outliving the folder with its pidfile, which is
        // destroyed after this body.
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }

    // The temporary peer finds a free port and closes at once, leaving the port to chronyd.
    const std::uint16_t port = LoopbackPeer().port;

private:
    TemporaryFolder folder;
    pid_t process = 0;
};

TEST_F(NetworkTimeTest, ComesFromARealServerBehindASilentOneAndOneThatSendsRubbish) {
    platform->Sockets().responder = nullptr;
    const Chronyd chronyd;
    const LoopbackPeer silent;
    const LoopbackPeer rubbish;
    const auto time = std::make_shared<NetworkTime>();
    for (const std::uint16_t port : {silent.port, rubbish.port, chronyd.port}) {
        auto& server = *time->servers.emplace_back(std::make_shared<NetworkTime::NTPServer>());
        server.URL = "localhost";
        server.port = port;
    }
    Launch();
    SystemClock realClock;
    // Gives chronyd time to come up; the errors of the vain attempts are then thrown away.
    for (int attempt = 0; attempt < 100 && !time->servers.back()->GetTime(); ++attempt)
        realClock.Sleep(TimeSpan::FromSeconds(0.1));
    TakeErrors();

    // 48 zero bytes have the right length but tell nothing. The thread is declared after rubbish,
    // so it is joined before that socket closes.
    const std::jthread answering([&] { rubbish.AnswerOnce(Datagram(48)); });
    // The silent server has to time out first, so the answer must lie over 2 seconds after this.
    const DateTime before = realClock.UtcNow();
    time->Initialize();
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("timed out"), HasSubstr("does not tell the time")));
    // The game's own clock is virtual, and years away.
    EXPECT_GT(time->UTCNow(), before.AddSeconds(2));
    EXPECT_LT(time->UTCNow(), realClock.UtcNow().AddSeconds(1));
}

} // namespace
} // namespace Kovalt
