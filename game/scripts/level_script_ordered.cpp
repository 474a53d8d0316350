/*
 * Keeps the levels that know their world and order, and arranges them into worlds that can be
 * searched. The previews object reads the level headers as a flat list, Group turns such a list
 * into worlds, and Find searches the process-wide list behind All. A world shares its scripts with
 * the list it was grouped from, so a change to a script shows in both.
 */
#include "game/scripts/level_script_ordered.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extension_string.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"
#include "framework/behaviours/behaviour.h"
#include "framework/labels/label_format.h"
#include "framework/storage/object_list.h"
#include "game/meta/level_progress.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// The game's level list, made anew by a reset of the process-wide state.
struct Worlds {
    std::vector<std::shared_ptr<LevelWorld>> all;
};

} // namespace

void LevelScriptOrdered::OnSelect() {
    for (const auto& label : Behaviour::GetAllByID<LabelFormat>("LevelNumber"))
        label->SetWord("value", order);
    const auto world = Meta::LevelProgressModule::Get()->GetWorldPropgress(worldName, true);
    // The best score is looked up by world name and then by level ID, not by order, so renumbering
    // a level leaves its score attached.
    const int score = world->GetBestScore(ID);
    for (const auto& label : Behaviour::GetAllByID<LabelFormat>("Score"))
        label->SetWord("value", score);
}

std::string LevelScriptOrdered::LocalizationPath() const {
    return worldName + '/' + localizationKey;
}

std::string LevelScriptOrdered::ToString() const {
    return FormatText("{0}. {1}", order, LevelScriptBase::ToString());
}

void LevelScriptOrdered::Serialize(Writer& writer) const {
    writer.Write("order", order);
    writer.Write("world", worldName);
    writer.Write("path", path);
    LevelScriptBase::Serialize(writer);
}

void LevelScriptOrdered::Deserialize(const Reader& reader) {
    reader.Read("order", order);
    reader.Read("world", worldName);
    LevelScriptBase::Deserialize(reader);
}

std::vector<std::shared_ptr<LevelWorld>>& LevelWorld::All() {
    return Global<Worlds>().all;
}

std::shared_ptr<LevelWorld> LevelWorld::Find(std::string_view name) {
    // The search reads the name through each entry, so the list must hold no null world.
    const auto& all = All();
    const auto found = std::ranges::find(all, name, &LevelWorld::name);
    return found == all.end() ? nullptr : *found;
}

// Scripts of one world need not stand together: worlds A, B, A give A with two levels and B with
// one. Null scripts are dropped and so take no place in the numbering of GetLevel.
std::vector<std::shared_ptr<LevelWorld>>
LevelWorld::Group(const std::vector<std::shared_ptr<LevelScriptOrdered>>& scripts) {
    std::vector<std::shared_ptr<LevelWorld>> worlds;
    for (const auto& script : scripts) {
        if (!script)
            continue;
        auto world = std::ranges::find(worlds, script->worldName, &LevelWorld::name);
        if (world == worlds.end())
            world = worlds.insert(worlds.end(), std::make_shared<LevelWorld>(script->worldName));
        (*world)->levels.push_back(script);
    }
    return worlds;
}

std::shared_ptr<LevelScriptOrdered> LevelWorld::GetLevel(int number) const {
    if (number < 1 || number > static_cast<int>(levels.size()))
        return nullptr;
    return levels[static_cast<std::size_t>(number - 1)];
}

std::shared_ptr<LevelScriptOrdered> LevelWorld::FindByOrder(int order) const {
    // The stored order can differ from the place that GetLevel uses: with orders 5, 7, 9,
    // GetLevel(2) and FindByOrder(7) give the same level.
    const auto found = std::ranges::find(levels, order, &LevelScriptOrdered::order);
    return found == levels.end() ? nullptr : *found;
}

void LevelScriptOrderedPreviews::Serialize(Writer& writer) const {
    // The flag sits on the shared scripts themselves, so it is raised just for the length of this
    // write.
    for (const auto& script : scripts)
        if (script)
            script->preloadMode = true;
    // A script that fails to write must not stay cut short for good.
    const ScopeExit restore([this] {
        for (const auto& script : scripts)
            if (script)
                script->preloadMode = false;
    });
    writer.Write("scripts", scripts);
}

void LevelScriptOrderedPreviews::Deserialize(const Reader& reader) {
    scripts = ReadObjects<LevelScriptOrdered>(reader, "scripts");
    for (const auto& script : scripts)
        script->MarkAsPreview();
}

} // namespace KMatchThree::inline Core
