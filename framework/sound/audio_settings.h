#pragma once

#include "framework/storage/game_settings.h"

namespace Kovalt::inline Sounds {

// The volumes that the player has chosen, from 0 to 1. Setting one saves it and makes it live.
class AudioSettings final : public SettingsModule {
public:
    float SoundVolume() const { return soundsVolume; }
    void SetSoundVolume(float volume);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float volume);
    bool Mute() const { return soundsVolume <= 0; }

    void Initialize() override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    void Store(float& setting, float volume);

    float soundsVolume = 1;
    float musicVolume = 1;
};

} // namespace Kovalt::inline Sounds
