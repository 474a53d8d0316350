/*
 * Exercises the services a platform hands out: files, preferences, address requests, sockets,
 * advertisements and the system language. Most tests use a HeadlessPlatform, whose files, network,
 * clock and ads can be scripted, while the FileSystem and Network tests work on a real temporary
 * folder and real loopback sockets. Much of the weight lies on failure: what is thrown, what reads
 * as nullopt, and what remains afterwards.
 */
#include "engine/core/console.h"
#include "engine/core/scope_exit.h"
#include "engine/platform/descriptor.h"
#include "engine/platform/headless_platform.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace Kovalt {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(FileSystem, WritesReadsAndRemovesWholeFiles) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/new/folders/file";
    // The s suffix keeps the zero byte, at which a C string would end. The length makes a read
    // that stops after one small buffer show up.
    const std::string large = "zero\0byte"s + std::string(200'000, 'x');
    FileSystem files;

    EXPECT_EQ(files.Read(path), std::nullopt);
    files.Write(path, large);
    // Compared inside EXPECT_TRUE, so that a failure does not print 200,000 characters.
    EXPECT_TRUE(files.Read(path) == large);
    files.Write(path, "");
    // An empty file gives an empty text, and a missing one gives nullopt. Callers can tell the two
    // apart.
    EXPECT_EQ(files.Read(path), "");

    // A folder, a path that goes through a file, a name with a zero byte and a device without an
    // end. Cut at its zero byte, the third would name the file that does exist.
    for (const std::string& noFile : {folder.Path(), path + "/below", path + '\0', "/dev/zero"s})
        EXPECT_EQ(files.Read(noFile), std::nullopt) << noFile;
    EXPECT_THROW(files.Write(path + "/below", "text"), FileError);

    files.Remove(path);
    EXPECT_FALSE(files.Exists(path));
    EXPECT_NO_THROW(files.Remove(path));
}

TEST(FileSystem, AWriteThatBreaksOffLeavesTheOldFileAndNothingElse) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/save";
    FileSystem files;
    files.Write(path, "old");

    const auto writeToFullDisk = [&] {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit goes down. An ordinary process could not raise the hard one again.
        const rlimit tight{.rlim_cur = 8, .rlim_max = usual.rlim_max};
        // SIGXFSZ ends the process by default. Ignored, it lets the write fail with an error
        // instead, so this must come before the limit is set.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        // Runs even though Write throws, and lifts the limit before the signal gets its old
        // handler back.
        const ScopeExit restore([&] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, handler);
        });
        files.Write(path, "more than eight bytes");
    };
    EXPECT_THROW(writeToFullDisk(), FileError);

    EXPECT_EQ(files.Read(path), "old");
    // One entry means that no partly written file stays beside the old one.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.Path())), 1);
}

TEST(Preferences, LastUntilTheNextStartAndOutliveAFailedWrite) {
    const TemporaryFolder folder;
    // Serves as key and as value, so quotes, backslash, line break, leading space and non-ASCII
    // letters must survive in both places.
    const std::string awkward = " \"quoted\" \\ line\nbreak ä";
    {
        HeadlessPlatform platform({.userFolder = folder.Path()});
        Preferences& preferences = platform.Prefs();
        preferences.SetText(awkward, awkward);
        // A third has no exact decimal form. The equality check below holds only if the stored
        // form leads back to the same float.
        preferences.SetFloat("third", 1.f / 3);
        preferences.SetInt("gone", 1);
        preferences.DeleteKey("gone");
        // A second platform reads the same folder while the first still lives, so the deletion
        // must already be on disk and not wait for a shutdown.
        EXPECT_FALSE(HeadlessPlatform({.userFolder = folder.Path()}).Prefs().HasKey("gone"));

        // A failed write does not throw out of SetInt. It leaves one entry in the console.
        platform.Files().failWrites = true;
        preferences.SetInt("count", -7);
        EXPECT_EQ(Console::History().size(), 1);
        platform.Files().failWrites = false;
        // The same value once more: it has to reach the file even though the failed attempt
        // already asked for it.
        preferences.SetInt("count", -7);
    }
    HeadlessPlatform platform({.userFolder = folder.Path()});
    EXPECT_EQ(platform.Prefs().GetText(awkward), awkward);
    EXPECT_EQ(platform.Prefs().GetFloat("third"), 1.f / 3);
    EXPECT_EQ(platform.Prefs().GetInt("count"), -7);
    // The key exists but holds a float, so asking for an int gives the fallback of 5.
    EXPECT_EQ(platform.Prefs().GetInt("third", 5), 5);
}

TEST(Preferences, ADamagedFileReadsAsEmpty) {
    for (const char* damage : {"\xff\xfe rubbish\n", "text \"b\" \"cut", "int \"b\" \"1.5\"\n",
                               "int \"b\" \"99999999999\"\n", "int"}) {
        HeadlessFileSystem files;
        // A sound entry stands before each kind of damage and must not be found either: a file is
        // taken whole or not at all. The numbers fail because one has a fraction and the other
        // does not fit into 32 bits.
        files.Shadow("file", "int \"a\" \"1\"\n"s + damage);
        EXPECT_FALSE(Preferences(files, "file").HasKey("a")) << damage;
    }
}

TEST(AddressRequest, FetchesFilesAndNothingElse) {
    using enum RequestResult;
    HeadlessPlatform platform;
    platform.Files().Shadow("/data/a b", "text");
    const std::string loop = platform.UserFolder();
    // A link that points to itself is there but cannot be opened, which gives a different result
    // from a missing file. create_symlink fails if the path exists, so nothing may be stored in
    // the user folder before this.
    std::filesystem::create_symlink(loop, loop);

    // Escapes are decoded and the scheme ignores case. A host, another scheme, a cut escape such
    // as "%2" or no scheme at all gives ConnectionError.
    const std::pair<std::string, RequestResult> cases[]{
        {"file:///data/a%20b", Success},           {"FILE:///data/a b", Success},
        {"file:///data/none", ProtocolError},      {"file://" + loop, DataProcessingError},
        {"file://host/data/a b", ConnectionError}, {"http:///data/a b", ConnectionError},
        {"file:///data/a%2", ConnectionError},     {"/data/a b", ConnectionError},
    };
    for (const auto& [address, result] : cases) {
        const auto request = platform.Request(address);
        // The result is read straight after Request, with no frame in between. Names are compared
        // so that a failure prints words.
        EXPECT_EQ(NameOf(request->result), NameOf(result)) << address;
        EXPECT_EQ(request->text, result == Success ? "text" : "") << address;
    }
}

// A real socket on a free loopback port.
struct Peer {
    // The address starts with port 0, which lets the system choose a free one. getsockname then
    // writes the chosen port back into it for the test to use.
    Peer() {
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(socket.Number(), reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(socket.Number(), reinterpret_cast<sockaddr*>(&address), &size);
    }

    Descriptor socket{::socket(AF_INET, SOCK_DGRAM, 0)};
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

TEST(Network, ASocketHearsOnlyItsPeerAndGivesUpOnSilence) {
    const Peer peer;
    const Peer stranger;
    Network network;
    // The socket address holds its port in network byte order, while Connect takes it in the
    // machine's own.
    const auto socket = network.Connect(network.Resolve("localhost"), ntohs(peer.address.sin_port));

    socket->Send(Datagram{1, 2, 3});
    Datagram request(16);
    sockaddr client{};
    socklen_t size = sizeof client;
    // Cuts the 16 byte buffer to the 3 bytes that came. The call also notes the sender, which is
    // where the answers go.
    request.resize(
        recvfrom(peer.socket.Number(), request.data(), request.size(), 0, &client, &size));
    EXPECT_THAT(request, ElementsAre(1, 2, 3));

    // The stranger sends first, so without a filter on the sender its "no" would be what Receive
    // returns.
    sendto(stranger.socket.Number(), "no", 2, 0, &client, size);
    sendto(peer.socket.Number(), "yes", 3, 0, &client, size);
    EXPECT_THAT(socket->Receive(TimeSpan::FromSeconds(10)), ElementsAre('y', 'e', 's'));
    EXPECT_THROW(socket->Receive(TimeSpan::FromMilliseconds(20)), NetworkError);
    EXPECT_THROW(network.Resolve("::1"), NetworkError);
}

TEST(HeadlessNetwork, StaysOnTheMachineAndCanPlayThePeer) {
    const auto platform = HeadlessPlatform::Install();
    HeadlessNetwork& network = platform->Sockets();
    EXPECT_THROW(network.Resolve("example.com"), NetworkError);
    const Ipv4Address far = network.Resolve("192.0.2.1");
    EXPECT_THROW(network.Connect(far, 123), NetworkError);

    // With a responder set, the Connect that threw before succeeds. This one sends each datagram
    // back as its own answer.
    network.responder = [](Ipv4Address, const Datagram& datagram) { return datagram; };
    const auto socket = network.Connect(far, 123);
    socket->Send(Datagram{7});
    EXPECT_THAT(socket->Receive(TimeSpan::FromSeconds(3)), ElementsAre(7));
    EXPECT_THROW(socket->Receive(TimeSpan::FromSeconds(3)), NetworkError);
    // The first Receive found its answer waiting and took no time. The second ran out its 3
    // seconds on the platform's clock, hence 3 and not 6.
    EXPECT_NEAR(platform->Clocks().Monotonic().TotalSeconds(), 3, 0.01);
}

TEST(AdService, EveryShowGetsItsOwnResultOnce) {
    HeadlessPlatform platform;
    AdService& ads = platform.Ads();
    std::vector<std::string> results;
    const auto show = [&](const std::string& placement, const std::string& name) {
        // The name is copied because the callback can run long after show has returned. The
        // results are shared by reference.
        ads.Show(placement, [&results, name](AdResult result) {
            results.push_back(name + " " + std::string(NameOf(result)));
        });
    };

    // Ready but not yet initialized, so the first show fails.
    platform.ScriptedAds().SetReady("video");
    show("video", "too early");
    ads.Initialize("key");
    show("video", "first");
    show("video", "second");
    show("banner", "not ready");
    // Finish ends the show that was asked for first. The failed ones were reported during Show
    // itself, which is why "not ready" comes before "first" in the results.
    platform.ScriptedAds().Finish(AdResult::Finished);
    platform.ScriptedAds().Finish(AdResult::Skipped);

    EXPECT_THAT(results, ElementsAre("too early Failed", "not ready Failed", "first Finished",
                                     "second Skipped"));
    EXPECT_FALSE(platform.ScriptedAds().IsShowing());
}

TEST(SystemLanguage, FollowsTheLanguageCodeAndForChineseTheCountry) {
    using enum SystemLanguage;
    // Chinese without a country stays general, and the "C" locale names no language.
    const std::tuple<const char*, const char*, SystemLanguage> cases[]{
        {"de", "AT", German}, {"zh", "CN", ChineseSimplified}, {"zh", "TW", ChineseTraditional},
        {"zh", "", Chinese},  {"nb", "NO", Norwegian},         {"C", "", Unknown},
    };
    for (const auto& [language, country, expected] : cases)
        EXPECT_EQ(SystemLanguageOf(language, country), expected) << language << country;
}

} // namespace
} // namespace Kovalt
