#include "engine/audio/audio_clip.h"
#include "engine/audio/limiter.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/core/console.h"
#include "engine/platform/file_system.h"
#include "engine/platform/temporary_folder.h"
#include "tests/support/engine_test.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <thread>

namespace Kovalt {
namespace {

using Samples = std::vector<float>;

constexpr int sampleRate = 44100;
constexpr float toneAmplitude = 0.25f;
constexpr float tolerance = 0.01f;

// How loud the tone of one frequency is among the samples.
float AmplitudeAt(int hertz, const Samples& samples) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size(); ++i)
        sum += std::polar(1.0, 2 * std::numbers::pi * hertz * i / sampleRate) * double{samples[i]};
    return 2 * std::abs(sum) / samples.size();
}

float PeakOf(const Samples& samples) {
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

// The real mixer, playing into a small pipe through SDL's "disk" driver. It waits while the pipe is
// full, so time passes only as fast as the test listens, however busy the machine is.
class SdlAudioOutputTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = folder.Path() + "/speakers";
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        fcntl(descriptor, F_SETFL, 0);
        fcntl(descriptor, F_SETPIPE_SZ, 4096);
        pipe = fdopen(descriptor, "rb");

        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        output = OpenSdlAudioOutput();
    }

    void TearDown() override {
        Close();
        std::fclose(pipe);
        unsetenv("SDL_AUDIODRIVER");
    }

    void Close() {
        const std::jthread drain([this] {
            while (std::fgetc(pipe) != EOF) {
            }
        });
        output.reset();
    }

    std::shared_ptr<AudioClip> Tone(int hertz, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->file = folder.Path() + "/tone.ogg";
        const std::string command =
            fmt::format("sox -R -r {} -n -C 10 '{}' synth {} sine {} vol {}", sampleRate,
                        clip->file, seconds, hertz, toneAmplitude);
        EXPECT_EQ(std::system(command.c_str()), 0);
        clip->bytes = FileSystem().Read(clip->file).value();
        return clip;
    }

    // The left channel of what comes next.
    Samples Listen(float seconds) {
        Samples left(std::lround(seconds * sampleRate));
        for (float& sample : left) {
            float frame[2]{};
            if (std::fread(frame, sizeof frame, 1, pipe) != 1)
                throw Error("The mixer has stopped");
            sample = frame[0];
        }
        return left;
    }

    // Passes over what was mixed before the last call to the output.
    Samples ListenAnew(float seconds = 0.1f) {
        Listen(0.1f);
        return Listen(seconds);
    }

    TemporaryFolder folder;
    std::FILE* pipe = nullptr;
    std::unique_ptr<AudioOutput> output;
};

TEST_F(SdlAudioOutputTest, EffectsOverlapAndEachVolumeActsAtOnceOnItsOwnSounds) {
    output->SetTrack(Tone(300, 1));
    Listen(0.4f); // The track fades in.
    output->PlayEffect(Tone(500, 2));
    output->PlayEffect(Tone(700, 2));

    const std::pair<float, float> volumes[] = {{1, 1}, {0.5f, 1}, {0.5f, 0.25f}, {0, 1}, {1, 0}};
    for (const auto& [effects, track] : volumes) {
        output->SetEffectVolume(effects);
        output->SetTrackVolume(track);
        const Samples heard = ListenAnew();
        EXPECT_NEAR(AmplitudeAt(300, heard), track * toneAmplitude, tolerance);
        EXPECT_NEAR(AmplitudeAt(500, heard), effects * toneAmplitude, tolerance);
        EXPECT_NEAR(AmplitudeAt(700, heard), effects * toneAmplitude, tolerance);
    }
}

TEST_F(SdlAudioOutputTest, ATrackLoopsWithoutAGapAndAnEffectPlaysOnce) {
    output->SetEffectVolume(0.5f);
    output->SetTrackVolume(0.5f);
    output->SetTrack(Tone(300, 0.2f));
    output->SetTrack(Tone(1000, 0.2f));
    output->PlayEffect(Tone(500, 0.3f));
    EXPECT_NEAR(AmplitudeAt(500, ListenAnew()), toneAmplitude / 2, tolerance);
    Listen(0.5f);

    // One sample lost or gained in each round would put the ten rounds out of phase.
    const Samples heard = Listen(2);
    EXPECT_NEAR(AmplitudeAt(1000, heard), toneAmplitude / 2, tolerance / 2);
    EXPECT_NEAR(PeakOf(heard), toneAmplitude / 2, tolerance);

    output->SetTrack(nullptr);
    EXPECT_EQ(PeakOf(ListenAnew()), 0);
}

TEST_F(SdlAudioOutputTest, MoreEffectsThanVoicesNeitherClipNorLoseTheNewest) {
    const auto crowd = Tone(500, 1);
    for (int i = 0; i < 100; ++i)
        output->PlayEffect(crowd);
    EXPECT_LE(PeakOf(Listen(0.2f)), Limiter::ceiling + 1e-5f);

    // A flattened wave would have a strong third harmonic.
    const Samples heard = Listen(0.1f);
    EXPECT_NEAR(AmplitudeAt(500, heard), Limiter::ceiling, tolerance);
    EXPECT_LT(AmplitudeAt(1500, heard), tolerance / 2);

    output->PlayEffect(Tone(700, 5));
    EXPECT_GT(AmplitudeAt(700, ListenAnew()), tolerance);
    Listen(2.5f);
    EXPECT_NEAR(AmplitudeAt(700, Listen(0.1f)), toneAmplitude, tolerance);
}

// The packaged folder of the game's tests, which holds its rendered sounds.
struct ShippedSounds : EngineTest {
    using EngineTest::ShippedPackage;
};

// The game's own effects of a long cascade: pops, landings and bombs, many of each at once, on top
// of the level's music. The packaged effects peak at -6 dB or below, so that a few of them add up
// without help; a cascade of dozens passes full scale, and only the limiter keeps it whole.
TEST_F(SdlAudioOutputTest, ALongCascadeOfTheGamesEffectsNeverReachesFullScale) {
    const auto packaged = [](std::string_view name) {
        auto clip = std::make_shared<AudioClip>();
        clip->file = fmt::format("{}/Sounds/{}.ogg", ShippedSounds::ShippedPackage(), name);
        clip->bytes = FileSystem().Read(clip->file).value();
        return clip;
    };
    std::vector<std::shared_ptr<AudioClip>> pops;
    for (int i = 1; i <= 6; ++i)
        pops.push_back(packaged(fmt::format("Pop{}", i)));
    std::vector<std::shared_ptr<AudioClip>> lands;
    for (int i = 1; i <= 3; ++i)
        lands.push_back(packaged(fmt::format("Land{}", i)));
    const std::shared_ptr<AudioClip> bombs[] = {packaged("LineBomb"), packaged("AreaBomb"),
                                                packaged("ColorBomb"), packaged("BigBlast")};
    output->SetTrack(packaged("LevelMusic"));
    Listen(0.3f);

    // Three seconds of turns a tenth of a second apart, each of a dozen pops, as many landings and
    // a bomb, as a board that clears itself again and again sounds.
    float peak = 0;
    double energy = 0;
    std::size_t heard = 0;
    for (int turn = 0; turn < 30; ++turn) {
        for (int chip = 0; chip < 12; ++chip) {
            output->PlayEffect(pops[(turn + chip) % pops.size()]);
            output->PlayEffect(lands[(turn + chip) % lands.size()]);
        }
        output->PlayEffect(bombs[turn % std::size(bombs)]);
        const Samples samples = Listen(0.1f);
        peak = std::max(peak, PeakOf(samples));
        for (const float sample : samples)
            energy += double{sample} * sample;
        heard += samples.size();
    }
    EXPECT_LE(peak, Limiter::ceiling + 1e-5f);
    // It is a loud cascade, not one that the limiter has turned to a murmur: near the ceiling, and
    // on average within 20 dB of it.
    EXPECT_GT(peak, Limiter::ceiling / 2);
    EXPECT_GT(std::sqrt(energy / heard), Limiter::ceiling / 10);
}

TEST_F(SdlAudioOutputTest, AClipThatDoesNotDecodeIsSilenceAndOneError) {
    const auto broken = Tone(500, 1);
    broken->bytes.resize(100);
    for (int i = 0; i < 2; ++i) {
        output->PlayEffect(broken);
        output->SetTrack(broken);
    }

    EXPECT_EQ(PeakOf(ListenAnew()), 0);
    ASSERT_EQ(Console::History().size(), 1u);
    EXPECT_EQ(Console::History().front().kind, Console::Kind::Error);
    EXPECT_THAT(Console::History().front().text, testing::StartsWith(broken->file));
}

TEST_F(SdlAudioOutputTest, WithoutADeviceThereIsOneWarning) {
    Close();
    setenv("SDL_DISKAUDIOFILE", (folder.Path() + "/missing/speakers").c_str(), 1);
    for (const char* driver : {"disk", "unknown"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        Console::ClearHistory();
        const auto silent = OpenSdlAudioOutput();
        silent->PlayEffect(Tone(500, 1));
        silent->SetTrack(Tone(300, 1));

        ASSERT_EQ(Console::History().size(), 1u) << driver;
        EXPECT_EQ(Console::History().front().kind, Console::Kind::Warning);
    }
}

} // namespace
} // namespace Kovalt
