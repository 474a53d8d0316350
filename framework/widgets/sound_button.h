#pragma once

#include "engine/scene/component.h"

namespace Kovalt::inline Engine {

class Slider;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Widgets {

class SpriteSwapper;

// The menus' sound switch: it turns the master volume fully on or off and keeps the choice in the
// preference "sound_on". Its picture is its object's sprite swapper, which the scene swaps along
// with a toggle.
class SoundButton final : public Component {
public:
    static void Describe(FieldTable<SoundButton>& table);

    bool IsOn() const { return on; }
    void Toggle();
    // Follows a change that the sound slider has made: the switch and its picture turn over, and
    // the volume and the preference stay as they are.
    void ToggleSprite();

private:
    void Start() override;

    Handle<SpriteSwapper> swapper;
    bool on = true;
};

// The menus' sound slider: the master volume follows its value, and "sound_on" its whole part.
// The sound button at "SoundButton/Button", if the scene has one, shows what it leaves.
class SoundManager final : public Component {
public:
    static constexpr const char* soundButtonPath = "SoundButton/Button";

    static void Describe(FieldTable<SoundManager>& table);

    void SwitchSound();

private:
    void Start() override;

    Handle<Slider> slider;
    Handle<SceneObject> soundButton;
};

} // namespace Kovalt::inline Widgets
