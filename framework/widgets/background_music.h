#pragma once

#include "base/utilities/routine.h"
#include "engine/scene/component.h"

#include <string>

namespace Kovalt::inline Widgets {

// The menus' music player, of which one lives for the whole process: the first outlives every
// scene load, and any later one destroys itself as it wakes. Its own volume, the music volume, is
// the track source's and ignores the master volume, which scales every other sound.
class BackgroundMusic final : public Component {
public:
    enum class Fade { In = 0, Out = 1 };

    static void Describe(FieldTable<BackgroundMusic>& table);
    // The live player, or null.
    static BackgroundMusic* Instance();

    // These do nothing while the music is switched off in the preferences.
    void FadeIn();
    void FadeOut();
    // Moves the music volume from one end to the other over `time` seconds of engine time.
    Routine FadeAudio(float time, Fade fadeType);

    // The packaged track that it plays from waking on. It may be empty.
    std::string clip;

private:
    void Awake() override;
    void OnDestroy() override;

    void StartFade(Fade fadeType);
};

} // namespace Kovalt::inline Widgets
