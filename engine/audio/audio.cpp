/*
 * Keeps the volume settings and the current track in one global state and passes them on to the
 * platform's output. A volume setter clamps its value, stores it and then sends the output a
 * finished product, so the output never sees the separate factors. Clips are looked up by name in
 * the asset library.
 */
#include "engine/audio/audio.h"

#include "engine/assets/asset_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/global.h"
#include "engine/math/scalar.h"
#include "engine/platform/platform.h"

namespace Kovalt::inline Engine::Audio {
namespace {

struct State {
    std::shared_ptr<const AudioClip> track;
    float effectVolume = 1;
    float trackVolume = 1;
    float masterVolume = 1;
    float trackSourceVolume = 1;
    bool trackIgnoresMaster = false;
};

AudioOutput& Output() {
    return Platform::Current().Speakers();
}

std::shared_ptr<const AudioClip> FindClip(std::string_view name) {
    return AssetLibrary::Instance().Require<AudioClip>(name);
}

void SetTrack(const std::shared_ptr<const AudioClip>& clip) {
    auto& track = Global<State>().track;
    // The output would start the same clip over, so an unchanged track is not sent again.
    if (clip == track)
        return;
    Output().SetTrack(clip);
    track = clip;
}

void ApplyEffectVolume() {
    const State& state = Global<State>();
    // An effect volume of 0.5 under a master of 0.4 sends 0.2. Factors within 0..1 keep the
    // product there too.
    Output().SetEffectVolume(state.effectVolume * state.masterVolume);
}

void ApplyTrackVolume() {
    const State& state = Global<State>();
    // With a track volume of 0.8, a source of 0.5 and a master of 0.25, the output gets 0.1, or
    // 0.4 when the master is ignored.
    const float master = state.trackIgnoresMaster ? 1 : state.masterVolume;
    Output().SetTrackVolume(state.trackVolume * state.trackSourceVolume * master);
}

} // namespace

void PlayEffect(std::string_view name) {
    if (const auto clip = FindClip(name))
        Output().PlayEffect(clip);
}

void PlayTrack(std::string_view name) {
    // A missing or broken clip comes back as null, so asking for one stops the track that is
    // playing.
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
    return Confine(value, 0, 1);
}

float EffectVolume() {
    return Global<State>().effectVolume;
}

void SetEffectVolume(float volume) {
    Global<State>().effectVolume = ToVolume(volume);
    ApplyEffectVolume();
}

float TrackVolume() {
    return Global<State>().trackVolume;
}

void SetTrackVolume(float volume) {
    Global<State>().trackVolume = ToVolume(volume);
    ApplyTrackVolume();
}

float MasterVolume() {
    return Global<State>().masterVolume;
}

void SetMasterVolume(float volume) {
    Global<State>().masterVolume = ToVolume(volume);
    // The master is a factor in both products, so both have to be sent again.
    ApplyEffectVolume();
    ApplyTrackVolume();
}

float TrackSourceVolume() {
    return Global<State>().trackSourceVolume;
}

void SetTrackSourceVolume(float volume) {
    Global<State>().trackSourceVolume = ToVolume(volume);
    ApplyTrackVolume();
}

bool TrackIgnoresMaster() {
    return Global<State>().trackIgnoresMaster;
}

void SetTrackIgnoresMaster(bool ignores) {
    Global<State>().trackIgnoresMaster = ignores;
    ApplyTrackVolume();
}

} // namespace Kovalt::inline Engine::Audio
