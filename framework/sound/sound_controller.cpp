/*
 * Sets the live volumes in Audio. The effects' volume is held by Audio itself, while the music's
 * is worked out from three values kept here, so each music setter changes one of them and then
 * calls ApplyMusicLevel.
 */
#include "framework/sound/sound_controller.h"

#include "engine/audio/audio.h"
#include "engine/core/global.h"

namespace Kovalt::inline Sounds::SoundController {
namespace {

struct MusicLevel {
    float volume = 1;
    float factor = 1;
    bool enabled = true;
};

void ApplyMusicLevel() {
    // A volume of 0.8 with a factor of 0.5 gives 0.4. Switched off it gives 0, but the volume and
    // the factor stay for the return.
    const MusicLevel& level = Global<MusicLevel>();
    Audio::SetTrackVolume(level.enabled ? level.volume * level.factor : 0);
}

} // namespace

float SoundVolume() {
    return Audio::EffectVolume();
}

void SetSoundVolume(float volume) {
    Audio::SetEffectVolume(volume);
}

float MusicVolume() {
    return Global<MusicLevel>().volume;
}

void SetMusicVolume(float volume) {
    Global<MusicLevel>().volume = Audio::ToVolume(volume);
    ApplyMusicLevel();
}

float MusicVolumeFactor() {
    return Global<MusicLevel>().factor;
}

void SetMusicVolumeFactor(float factor) {
    Global<MusicLevel>().factor = factor;
    ApplyMusicLevel();
}

void SetMusicEnabled(bool enabled) {
    Global<MusicLevel>().enabled = enabled;
    ApplyMusicLevel();
}

} // namespace Kovalt::inline Sounds::SoundController
