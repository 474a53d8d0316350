/*
 * Keeps the music switch among the game's settings and passes it to SoundController. Reading the
 * settings sets only the field, so InitializeOnLoad has to run after they are read for the choice
 * to be heard.
 */
#include "framework/sound/music_controller.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/sound/audio_settings.h"
#include "framework/sound/sound_controller.h"

namespace Kovalt::inline Sounds {

void MusicController::InitializeOnLoad() {
    GameSettings& settings = GameSettings::Instance();
    settings.GetModule<AudioSettings>()->Initialize();
    settings.GetModule<MusicController>()->Initialize();
}

void MusicController::SetMusicEnabled(bool enabled) {
    if (std::exchange(isMusicEnabled, enabled) != enabled)
        SetDirty();
    // Outside the check, because Initialize passes the field's own value, which is no change but
    // must still reach the controller.
    SoundController::SetMusicEnabled(enabled);
}

void MusicController::Serialize(Writer& writer) const {
    writer.Write("music", isMusicEnabled);
}

void MusicController::Deserialize(const Reader& reader) {
    reader.Read("music", isMusicEnabled);
}

} // namespace Kovalt::inline Sounds
