/*
 * Keeps the best scores per world and level, and reads and writes them with the player's data.
 * Worlds are looked up by name and levels by ID inside their world. A lookup returns the shared
 * record itself, so a score set through it is what the module's next Serialize writes. Null
 * records are dropped on reading and skipped in lookups.
 */
#include "game/meta/level_progress.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/app/app.h"

namespace KMatchThree::Meta {

void LevelProgressModule::Level::Serialize(Writer& writer) const {
    writer.Write("ID", ID);
    writer.Write("score", score);
}

void LevelProgressModule::Level::Deserialize(const Reader& reader) {
    reader.Read("ID", ID);
    reader.Read("score", score);
}

std::shared_ptr<LevelProgressModule::Level>
LevelProgressModule::World::GetLevel(std::string_view levelID) const {
    for (const auto& level : levels)
        if (level && level->ID == levelID)
            return level;
    return nullptr;
}

// No record and a record of 0 look the same here; GetLevel tells them apart.
int LevelProgressModule::World::GetBestScore(std::string_view levelID) const {
    const auto level = GetLevel(levelID);
    return level ? level->score : 0;
}

// The old score is not compared: 300 set after 500 leaves 300. A caller that wants to keep the
// higher one compares first.
void LevelProgressModule::World::SetBestScore(std::string_view levelID, int score) {
    auto level = GetLevel(levelID);
    if (!level) {
        level = std::make_shared<Level>();
        level->ID = std::string(levelID);
        levels.push_back(level);
    }
    level->score = score;
}

bool LevelProgressModule::World::Complete(std::string_view levelID) const {
    return GetBestScore(levelID) > 0;
}

void LevelProgressModule::World::Serialize(Writer& writer) const {
    writer.Write("levels", levels);
}

void LevelProgressModule::World::Deserialize(const Reader& reader) {
    levels.clear();
    // Dropping null entries keeps the order of the remaining levels.
    for (auto& level : reader.ReadCollection<std::shared_ptr<Level>>("levels"))
        if (level)
            levels.push_back(std::move(level));
}

std::shared_ptr<LevelProgressModule> LevelProgressModule::Get() {
    return Kovalt::Core::App::GetData().GetModule<LevelProgressModule>();
}

std::shared_ptr<LevelProgressModule::World>
LevelProgressModule::GetWorldPropgress(std::string_view worldName, bool createNew) {
    const std::string name(worldName);
    // An entry that holds null counts as missing, so with `createNew` the assignment below
    // replaces it rather than adding a second one.
    if (const auto found = worlds.find(name); found != worlds.end() && found->second)
        return found->second;
    if (!createNew)
        return nullptr;
    auto world = std::make_shared<World>();
    worlds[name] = world;
    return world;
}

void LevelProgressModule::Serialize(Writer& writer) const {
    writer.Write("worlds", worlds);
    writer.Write("successCount", successCount);
}

void LevelProgressModule::Deserialize(const Reader& reader) {
    // Reading replaces the worlds held so far. If a name comes twice, the first non-null record
    // wins and later ones are ignored.
    worlds.clear();
    // A world with the empty name is written as an entry without a key.
    for (auto& [name, world] : reader.ReadDictionary<std::shared_ptr<World>>("worlds"))
        if (world && !worlds.contains(name))
            worlds[name] = std::move(world);
    reader.Read("successCount", successCount);
}

} // namespace KMatchThree::Meta
