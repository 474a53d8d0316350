/*
 * Registers the storage's sound entries and the two audio settings modules with the framework's
 * code module. SoundBase is added before Sound and Music, which name it as their parent. Those two
 * alone are also marked with SerializeShort.
 */
#include "framework/sound/register_sound.h"

#include "base/serialization/type_name_packer.h"
#include "framework/framework_module.h"
#include "framework/sound/audio_settings.h"
#include "framework/sound/music_controller.h"
#include "framework/sound/sound_base.h"

namespace Kovalt::inline Sounds {

void RegisterSound() {
    CodeModule& module = FrameworkModule();
    module.AddClass<SoundBase, ISerializableID>("Kovalt.Audio.SoundBase");
    module.AddClass<Sound, SoundBase>("Kovalt.Audio.Sound").Mark(SerializeShort());
    module.AddClass<Music, SoundBase>("Kovalt.Audio.Music").Mark(SerializeShort());
    module.AddClass<AudioSettings, SettingsModule>("Kovalt.Audio.AudioSettings");
    module.AddClass<MusicController, SettingsModule>("Kovalt.Audio.MusicController");
}

} // namespace Kovalt::inline Sounds
