#include "engine/audio/audio.h"

#include "engine/assets/asset_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine::Audio {
namespace {

struct State {
    std::shared_ptr<const AudioClip> track;
    float effectVolume = 1;
    float trackVolume = 1;
};

AudioOutput& Output() {
    return Platform::Current().Speakers();
}

std::shared_ptr<const AudioClip> FindClip(std::string_view name) {
    AssetLibrary& library = AssetLibrary::Instance();
    if (auto clip = library.Find<AudioClip>(name))
        return clip;

    // A broken clip has had its own report.
    if (std::ranges::count(library.Names<AudioClip>(), name) == 0)
        library.Tolerate(
            [&] { throw DataError(fmt::format("There is no sound named '{}'", name)); });
    return nullptr;
}

void SetTrack(const std::shared_ptr<const AudioClip>& clip) {
    auto& track = Global<State>().track;
    if (clip == track)
        return;
    Output().SetTrack(clip);
    track = clip;
}

} // namespace

void PlayEffect(std::string_view name) {
    if (const auto clip = FindClip(name))
        Output().PlayEffect(clip);
}

void PlayTrack(std::string_view name) {
    SetTrack(FindClip(name));
}

void StopTrack() {
    SetTrack(nullptr);
}

std::string CurrentTrack() {
    const auto& track = Global<State>().track;
    return track ? track->name : "";
}

float ToVolume(float value) {
    return value > 0 ? std::min(value, 1.f) : 0;
}

float EffectVolume() {
    return Global<State>().effectVolume;
}

void SetEffectVolume(float volume) {
    Global<State>().effectVolume = ToVolume(volume);
    Output().SetEffectVolume(EffectVolume());
}

float TrackVolume() {
    return Global<State>().trackVolume;
}

void SetTrackVolume(float volume) {
    Global<State>().trackVolume = ToVolume(volume);
    Output().SetTrackVolume(TrackVolume());
}

} // namespace Kovalt::inline Engine::Audio
