/*
 * Reads and writes the sound switches as integers in the platform's preferences, with 1 standing
 * in for a missing key.
 */
#include "framework/widgets/sound_preferences.h"

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"

namespace Kovalt::inline Widgets {

int SoundPreferences::Value(const std::string& key) {
    return Platform::Current().Prefs().GetInt(key, 1);
}

float SoundPreferences::Level(const std::string& key) {
    return Audio::ToVolume(static_cast<float>(Value(key)));
}

void SoundPreferences::Set(const std::string& key, int value) {
    Platform::Current().Prefs().SetInt(key, value);
}

void SoundPreferences::Awake() {
    Preferences& preferences = Platform::Current().Prefs();
    // Testing HasKey first keeps a stored 0, so a switch turned off earlier is not turned on
    // again.
    for (const char* const key : {musicOn, soundOn})
        if (!preferences.HasKey(key))
            preferences.SetInt(key, 1);
}

} // namespace Kovalt::inline Widgets
