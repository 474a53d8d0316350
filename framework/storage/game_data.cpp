#include "framework/storage/game_data.h"

#include "framework/routines/coroutine_extensions.h"
#include "framework/storage/object_list.h"

#include <fmt/core.h>

namespace Kovalt {
namespace {

constexpr float secondsBetweenWrites = 1;

std::string BackupFileName(std::string_view name) {
    return fmt::format("{0}_backup.ks", name);
}

} // namespace

GameData::GameData(std::string_view name, std::string_view cryptKey)
    : SaveFile(std::string(name) + DataFile::extension,
               fmt::format("Game Data ({}{})", name, DataFile::extension), secondsBetweenWrites) {
    SetKey(cryptKey);
}

void GameData::Save(std::string fileName) {
    if (fileName == File().name)
        Save();
    else
        Sibling(std::move(fileName)).Write(*this);
}

void GameData::Backup(std::string_view name) {
    Save(BackupFileName(name));
}

void GameData::Restore(std::string_view name) {
    Run(ReadFromFile(BackupFileName(name)));
}

void GameData::Deserialize(const Reader& reader) {
    SetModules(ReadObjects<Module>(reader, modulesKey));
}

} // namespace Kovalt
