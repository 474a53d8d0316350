#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Kovalt::inline Widgets {

// Switches the menus' music and sounds on and off in the platform's preferences, each as 1 or 0.
// They are apart from the volumes that the player sets on the settings page.
class SoundPreferences final : public Component {
public:
    static constexpr const char* musicOn = "music_on";
    static constexpr const char* soundOn = "sound_on";

    // A key that is absent counts as on.
    static int Value(const std::string& key);
    static bool IsOn(const std::string& key) { return Value(key) == 1; }
    // The value as a volume.
    static float Level(const std::string& key);
    static void Set(const std::string& key, int value);

private:
    // Writes 1 into each of the keys that is absent. It stands first in its scene, before any
    // player or switch reads them.
    void Awake() override;
};

} // namespace Kovalt::inline Widgets
