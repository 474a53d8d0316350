#include "engine/audio/sdl_audio_output.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/limiter.h"
#include "engine/core/console.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <cmath>
#include <set>
#include <unordered_map>

namespace Kovalt::inline Engine {
namespace {

// The rate of the packaged sounds. SDL converts the finished mix for a device that wants another.
constexpr int sampleRate = 44100;
// Less than a frame of the game, so that a sound answers a touch as promptly as the picture does.
constexpr int bufferFrames = 512;
constexpr int voiceCount = 48;
constexpr int anyVoice = -1;
constexpr int forEver = -1;
// A loop begins with its own end ringing on, which would click if it came in at once.
constexpr int trackFadeInMilliseconds = 200;

using ClipPointer = std::shared_ptr<const AudioClip>;
using DecodedEffect = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;
using TrackStream = std::unique_ptr<Mix_Music, void (*)(Mix_Music*)>;

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

SDL_RWops* OpenBytes(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
}

// Stands in for a missing device.
class SilentOutput final : public AudioOutput {
    void PlayEffect(const ClipPointer&) override {}
    void SetTrack(const ClipPointer&) override {}
    void SetEffectVolume(float) override {}
    void SetTrackVolume(float) override {}
};

// Plays through SDL's mixer, which it takes over already open and closes.
class MixerOutput final : public AudioOutput {
public:
    MixerOutput() {
        Mix_AllocateChannels(voiceCount);
        Mix_SetPostMix(Limit, &limiter);
        Mix_VolumeMusic(MIX_MAX_VOLUME);
    }

    ~MixerOutput() override {
        Mix_SetPostMix(nullptr, nullptr);
        stream.reset();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void PlayEffect(const ClipPointer& clip) override {
        Mix_Chunk* const effect = Decoded(clip);
        // With every voice busy the oldest gives way: it has faded the most.
        if (effect && Mix_PlayChannel(anyVoice, effect, 0) < 0)
            Mix_PlayChannel(Mix_GroupOldest(anyVoice), effect, 0);
    }

    void SetTrack(const ClipPointer& clip) override {
        stream.reset();
        track = clip;
        if (!track)
            return;
        stream.reset(Mix_LoadMUSType_RW(OpenBytes(*track), MUS_OGG, SDL_TRUE));
        if (!stream || Mix_FadeInMusic(stream.get(), forEver, trackFadeInMilliseconds) != 0)
            ReportBroken(*track);
    }

    void SetEffectVolume(float volume) override { Mix_Volume(anyVoice, ToMixerVolume(volume)); }
    void SetTrackVolume(float volume) override { Mix_VolumeMusic(ToMixerVolume(volume)); }

private:
    static void Limit(void* limiter, Uint8* mix, int bytes) {
        static_cast<Limiter*>(limiter)->Process(
            {reinterpret_cast<float*>(mix), bytes / sizeof(float)});
    }

    // Null for a clip that cannot be decoded.
    Mix_Chunk* Decoded(const ClipPointer& clip) {
        const auto [entry, isNew] = effects.try_emplace(clip, nullptr, Mix_FreeChunk);
        DecodedEffect& effect = entry->second;
        if (isNew) {
            effect.reset(Mix_LoadWAV_RW(OpenBytes(*clip), SDL_TRUE));
            if (!effect)
                ReportBroken(*clip);
        }
        return effect.get();
    }

    void ReportBroken(const AudioClip& clip) {
        if (brokenFiles.insert(clip.file).second)
            Console::Error(
                fmt::format("{}: The sound cannot be decoded. ({})", clip.file, Mix_GetError()));
    }

    // Used by the audio thread alone.
    Limiter limiter;
    std::unordered_map<ClipPointer, DecodedEffect> effects;
    // Holds the bytes that `stream` reads as it plays.
    ClipPointer track;
    TrackStream stream{nullptr, Mix_FreeMusic};
    std::set<std::string> brokenFiles;
};

} // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput() {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Floating-point samples add up without clipping, so the limiter gets the sum intact.
    if (started && Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, 2, bufferFrames, nullptr, 0) == 0)
        return std::make_unique<MixerOutput>();

    Console::Warning(
        fmt::format("There is no audio device, so the game is silent. ({})", SDL_GetError()));
    if (started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentOutput>();
}

} // namespace Kovalt::inline Engine
