/*
 * Looks up sounds by ID in one shared storage and plays them. The entry's class decides how: a
 * Sound goes to Audio as an effect, a Music as a track. Both are saved as an ID and a path.
 */
#include "framework/sound/sound_base.h"

#include "engine/audio/audio.h"

namespace Kovalt::inline Sounds {

Storage<SoundBase>& SoundBase::GetStorage() {
    return Storage<SoundBase>::Packaged("Sounds", true);
}

void SoundBase::PlayByID(std::string_view id) {
    if (const auto sound = GetStorage().GetItemByID(id))
        sound->Play();
}

void SoundBase::Serialize(Writer& writer) const {
    writer.Write("ID", id);
    writer.Write("path", path);
}

void SoundBase::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
    reader.Read("path", path);
}

void Sound::Play() const {
    Audio::PlayEffect(path);
}

void Music::Play() const {
    Audio::PlayTrack(path);
}

} // namespace Kovalt::inline Sounds
