#include "framework/widgets/sound_button.h"

#include "engine/audio/audio.h"
#include "engine/scene/field_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "framework/widgets/sound_preferences.h"
#include "framework/widgets/sprite_swapper.h"

namespace Kovalt::inline Widgets {

void SoundButton::Describe(FieldTable<SoundButton>& table) {
    table.Method("Toggle", &SoundButton::Toggle);
    table.Method("ToggleSprite", &SoundButton::ToggleSprite);
}

void SoundButton::Toggle() {
    on = !on;
    Audio::SetMasterVolume(on ? 1 : 0);
    SoundPreferences::Set(SoundPreferences::soundOn, on ? 1 : 0);
}

void SoundButton::ToggleSprite() {
    on = !on;
    swapper->Swap();
}

void SoundButton::Start() {
    swapper = Object().GetComponent<SpriteSwapper>();
    on = SoundPreferences::IsOn(SoundPreferences::soundOn);
    if (!on)
        swapper->Swap();
}

void SoundManager::Describe(FieldTable<SoundManager>& table) {
    table.Method("SwitchSound", &SoundManager::SwitchSound);
}

// The slider only shows the preference here, so nothing hears of it.
void SoundManager::Start() {
    slider = Object().GetComponent<Slider>();
    slider->SetValueSilently(
        static_cast<float>(SoundPreferences::Value(SoundPreferences::soundOn)));
    soundButton = Scene::Instance().Find(soundButtonPath);
}

// A slider sends every step of a drag. The button turns over only when the stored switch has left
// what it shows, so that it never stands the other way round.
void SoundManager::SwitchSound() {
    const float value = slider->Value();
    Audio::SetMasterVolume(value);
    const int stored = static_cast<int>(value);
    SoundPreferences::Set(SoundPreferences::soundOn, stored);
    if (!soundButton)
        return;
    if (const Handle<SoundButton> button = soundButton->GetComponent<SoundButton>();
        button && button->IsOn() != (stored == 1))
        button->ToggleSprite();
}

} // namespace Kovalt::inline Widgets
