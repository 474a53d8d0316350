/*
 * Turns a name into a catalogue ID and plays that sound. Play builds the map of names on first
 * use, then lets the mute setting and a limiter decide. The limiter's times are kept per ID in one
 * global record, so all ContentSound components share them.
 */
#include "framework/animation/content_sound.h"

#include "engine/app/frame_time.h"
#include "engine/core/global.h"
#include "engine/scene/field_table.h"
#include "framework/sound/audio_settings.h"
#include "framework/sound/sound_base.h"

namespace Kovalt {
namespace {

struct SoundLimiter {
    std::map<std::string, double> lastPlayed;
};

} // namespace

// A map from each name to an ID.
template <>
struct Engine::FieldCodec<std::vector<ContentSound::Sound>> {
    static std::vector<ContentSound::Sound> Read(const DataNode& node, SceneObject*) {
        std::vector<ContentSound::Sound> sounds;
        for (const auto& [name, id] : node.Entries())
            sounds.push_back({name.Text(), ReadValue<std::string>(id)});
        return sounds;
    }
};

void ContentSound::Describe(FieldTable<ContentSound>& table) {
    table.Field("clips", &ContentSound::clips);
    table.Method<std::string>("Play", &ContentSound::Play);
    table.Method<std::string>("PlaySound", &ContentSound::Play);
}

bool ContentSound::GetAccessFor(const std::string& id) {
    const double now = FrameTime::Now();
    const auto [entry, isFirst] = Global<SoundLimiter>().lastPlayed.try_emplace(id, now);
    // A refusal leaves the stored time alone, so steady requests cannot block a sound for good: of
    // requests at 0, 0.02 and 0.04 seconds, the first and third are granted.
    if (!isFirst && now - entry->second < limiterDelay)
        return false;
    entry->second = now;
    return true;
}

void ContentSound::Initialize() {
    idsByName.clear();
    // When a name occurs twice, the later entry wins.
    for (const Sound& sound : clips)
        idsByName[sound.name] = sound.clip;
    isInitialized = true;
}

void ContentSound::Play(std::string_view soundName) {
    if (soundName.empty())
        return;
    if (!isInitialized)
        Initialize();
    const auto entry = idsByName.find(soundName);
    // The mute check comes before GetAccessFor, so a request made while muted does not use up the
    // ID's turn.
    if (entry == idsByName.end() || GameSettings::Instance().GetModule<AudioSettings>()->Mute())
        return;

    const std::string& id = entry->second;
    if (id.empty() || !GetAccessFor(id) || id.starts_with("external:/"))
        return;
    if (const auto sound = SoundBase::GetStorage().GetItemByID(id))
        sound->Play();
}

} // namespace Kovalt
