/*
 * Keeps the player's two volumes and passes them on to SoundController. A setter stores the value
 * through Store and then sends on the stored one, so a saved volume and a live one agree.
 * Deserialize fills the fields alone; Initialize then runs both through the setters, which makes
 * them live.
 */
#include "framework/sound/audio_settings.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/audio/audio.h"
#include "framework/sound/sound_controller.h"

namespace Kovalt::inline Sounds {

void AudioSettings::SetSoundVolume(float volume) {
    Store(soundsVolume, volume);
    SoundController::SetSoundVolume(soundsVolume);
}

void AudioSettings::SetMusicVolume(float volume) {
    Store(musicVolume, volume);
    SoundController::SetMusicVolume(musicVolume);
}

void AudioSettings::Initialize() {
    SetSoundVolume(soundsVolume);
    SetMusicVolume(musicVolume);
}

void AudioSettings::Serialize(Writer& writer) const {
    writer.Write("soundsVolume", soundsVolume);
    writer.Write("musicVolume", musicVolume);
}

void AudioSettings::Deserialize(const Reader& reader) {
    reader.Read("soundsVolume", soundsVolume);
    reader.Read("musicVolume", musicVolume);
}

void AudioSettings::Store(float& setting, float volume) {
    const float clamped = Audio::ToVolume(volume);
    // Compares with the clamped value, so pushing further past a limit that is already reached
    // does not mark the settings dirty.
    if (std::exchange(setting, clamped) != clamped)
        SetDirty();
}

} // namespace Kovalt::inline Sounds
