/*
 * Adds the widgets' component classes to the framework module, each under a fixed string name.
 */
#include "framework/widgets/register_widgets.h"

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/widgets/animated_button.h"
#include "framework/widgets/background_music.h"
#include "framework/widgets/fader.h"
#include "framework/widgets/sound_button.h"
#include "framework/widgets/sound_preferences.h"
#include "framework/widgets/sprite_swapper.h"

namespace Kovalt::inline Widgets {

void RegisterWidgets() {
    CodeModule& module = FrameworkModule();
    // The names are plain literals, so renaming a C++ class does not change the name it is
    // registered under. The second template argument is the Component base that each class derives
    // from directly; AnimatedButton's other base, PressHandler, is not passed here. SoundManager
    // has no header of its own and comes with sound_button.h.
    AddComponentClass<SoundPreferences, Component>(module, "Kovalt.Widgets.SoundPreferences");
    AddComponentClass<AnimatedButton, Component>(module, "Kovalt.Widgets.AnimatedButton");
    AddComponentClass<BackgroundMusic, Component>(module, "Kovalt.Widgets.BackgroundMusic");
    AddComponentClass<Fader, Component>(module, "Kovalt.Widgets.Fader");
    AddComponentClass<SpriteSwapper, Component>(module, "Kovalt.Widgets.SpriteSwapper");
    AddComponentClass<SoundButton, Component>(module, "Kovalt.Widgets.SoundButton");
    AddComponentClass<SoundManager, Component>(module, "Kovalt.Widgets.SoundManager");
}

} // namespace Kovalt::inline Widgets
