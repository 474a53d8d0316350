#include "framework/storage/game_settings.h"

#include "base/serialization/writer.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "framework/storage/object_list.h"

namespace Kovalt {

struct GameSettings::Holder {
    std::shared_ptr<GameSettings> settings{new GameSettings};
};

GameSettings::GameSettings() : SaveFile("GameSettings.ks", "Game Settings", 0) {}

GameSettings& GameSettings::Instance() {
    return *Global<Holder>().settings;
}

Routine GameSettings::Load(std::string cryptKey) {
    GameSettings& settings = Instance();
    if (std::exchange(settings.hasBegunLoading, true))
        co_return;
    if (cryptKey.empty())
        Console::Error("You are trying to load settings without cryption key");
    settings.SetKey(cryptKey);
    co_yield settings.Read(settings.File());
}

std::string GameSettings::Get(const std::string& key) const {
    const auto found = key.empty() ? dictionary.end() : dictionary.find(key);
    return found == dictionary.end() ? "" : found->second;
}

void GameSettings::Set(const std::string& key, std::string value) {
    dictionary[key] = std::move(value);
    SetDirty();
}

void GameSettings::Save() {
    if (!IsInitialized())
        throw InvalidOperationError("The settings cannot be saved before they have been loaded");
    SaveFile::Save();
}

void GameSettings::Clear() {
    dictionary.clear();
    SaveFile::Clear();
}

void GameSettings::Serialize(Writer& writer) const {
    SaveFile::Serialize(writer);
    writer.Write("dictionary", dictionary);
}

void GameSettings::Deserialize(const Reader& reader) {
    SetModules(ReadObjects<SettingsModule>(reader, modulesKey));
    dictionary.clear();
    for (auto& [key, value] : reader.ReadDictionary<std::string>("dictionary"))
        dictionary[key] = std::move(value);
}

} // namespace Kovalt
