/*
 * Plays one music track across scene loads and fades its volume. Awake claims the global
 * LivePlayer entry, and the audio set up there is undone by OnDestroy, but only for the player
 * that holds the entry. Fades run as global coroutines and set the track source's volume step by
 * step.
 */
#include "framework/widgets/background_music.h"

#include "engine/app/frame_time.h"
#include "engine/audio/audio.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "engine/scene/field_table.h"
#include "engine/scene/scene.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"
#include "framework/widgets/sound_preferences.h"

namespace Kovalt::inline Widgets {
namespace {

struct LivePlayer {
    Handle<BackgroundMusic> player;
};

} // namespace

void BackgroundMusic::Describe(FieldTable<BackgroundMusic>& table) {
    table.Field("clip", &BackgroundMusic::clip);
    table.Method("FadeIn", &BackgroundMusic::FadeIn);
    table.Method("FadeOut", &BackgroundMusic::FadeOut);
}

BackgroundMusic* BackgroundMusic::Instance() {
    return Global<LivePlayer>().player.Get();
}

void BackgroundMusic::FadeIn() {
    StartFade(Fade::In);
}

void BackgroundMusic::FadeOut() {
    StartFade(Fade::Out);
}

void BackgroundMusic::StartFade(Fade fadeType) {
    // The preference is read once, as the fade starts; a fade under way does not look at it again.
    if (SoundPreferences::IsOn(SoundPreferences::musicOn))
        GlobalCoroutine::Run(FadeAudio(1, fadeType));
}

Routine BackgroundMusic::FadeAudio(float time, Fade fadeType) {
    const float from = fadeType == Fade::In ? 0.f : 1.f;
    const float to = 1 - from;
    // A fade of no time would never end its waits: it jumps instead.
    if (!(time > 0)) {
        Audio::SetTrackSourceVolume(to);
        co_return;
    }
    const float rate = 1 / time;
    // The coroutine can outlast the component. Without the IsDestroyed test a running fade would
    // overwrite the volume of 1 that OnDestroy restores.
    for (float t = 0; t <= 1 && !IsDestroyed();) {
        t += rate * FrameTime::Delta();
        // A fade in gives ToVolume(t), a fade out 1 - ToVolume(t), since `from` is then 1 and `to`
        // is 0.
        Audio::SetTrackSourceVolume(from + (to - from) * Audio::ToVolume(t));
        co_yield Wait(rate * FrameTime::Delta());
    }
}

void BackgroundMusic::Awake() {
    LivePlayer& live = Global<LivePlayer>();
    // A duplicate leaves before it touches the entry or the audio, so its own OnDestroy finds
    // another Instance and changes nothing.
    if (live.player) {
        Object().Destroy();
        return;
    }
    live.player = this;
    Scene::Instance().KeepAcrossLoads(Object());
    Audio::SetTrackIgnoresMaster(true);
    // Switching the music off affects the volume, not the playing: the track below starts either
    // way.
    Audio::SetTrackSourceVolume(SoundPreferences::Level(SoundPreferences::musicOn));
    Audio::SetMasterVolume(SoundPreferences::Level(SoundPreferences::soundOn));
    if (!clip.empty())
        Audio::PlayTrack(clip);
}

// The track's source goes back to how the engine had it.
void BackgroundMusic::OnDestroy() {
    if (Instance() != this)
        return;
    Global<LivePlayer>().player = nullptr;
    // A different track that has been started since is left playing.
    if (!clip.empty() && Audio::CurrentTrack() == clip)
        Audio::StopTrack();
    Audio::SetTrackIgnoresMaster(false);
    Audio::SetTrackSourceVolume(1);
}

} // namespace Kovalt::inline Widgets
