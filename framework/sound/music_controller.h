#pragma once

#include "framework/storage/game_settings.h"

namespace Kovalt::inline Sounds {

// The player's switch for the music, which leaves its volume as it is.
class MusicController final : public SettingsModule {
public:
    // The launch step that makes the settings' switch and volumes live.
    static void InitializeOnLoad();

    bool IsMusicEnabled() const { return isMusicEnabled; }
    void SetMusicEnabled(bool enabled);

    void Initialize() override { SetMusicEnabled(isMusicEnabled); }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    bool isMusicEnabled = true;
};

} // namespace Kovalt::inline Sounds
