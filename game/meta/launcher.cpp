/*
 * Brackets the launch: the settings are read before it, and after it the default page opens and
 * the flag behind Global<LaunchProgress> is raised. Register makes the class known to the game
 * module and publishes the flag as a reference value. GetTestScript stands apart from that path
 * and serves one request left in the preferences.
 */
#include "game/meta/launcher.h"

#include "base/utilities/extension_string.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "framework/bodies/asset_manager.h"
#include "framework/labels/reference_values.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/storage/game_settings.h"
#include "framework/storage/text_data.h"
#include "framework/storage/text_keys.h"
#include "game/meta/level_map_location.h"
#include "game/scripts/level_script.h"

namespace KMatchThree::Meta {
namespace {

struct LaunchProgress {
    bool isLaunched = false;
};

// A name that stays one file name: not empty, no separator and no way up.
bool IsPlainName(std::string_view name) {
    // The search for two dots is a plain substring search: "1.2" passes, while ".." and "a..b" do
    // not.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

} // namespace

void Launcher::Register() {
    GameModule().AddClass<Launcher, OnLaunchModifier>("KMatchThree.Meta.Launcher");
    ReferenceValues::Declare("IsLaunched", IsLaunched);
}

int Launcher::IsLaunched() {
    return Global<LaunchProgress>().isLaunched ? 1 : 0;
}

std::shared_ptr<LevelScriptBase> Launcher::GetTestScript() {
    Preferences& preferences = Platform::Current().Prefs();
    const std::string idKey(testScriptID);
    const std::string typeKey(testScriptType);
    // With just one of the two keys present nothing is deleted, so a half-written request stays
    // until its other half arrives.
    if (!preferences.HasKey(idKey) || !preferences.HasKey(typeKey))
        return nullptr;
    const std::string id = preferences.GetText(idKey);
    const std::string type = preferences.GetText(typeKey);
    // Taken away before the names are checked, so that a refused request is not met again at the
    // next call.
    preferences.DeleteKey(idKey);
    preferences.DeleteKey(typeKey);
    if (!IsPlainName(id) || !IsPlainName(type))
        return nullptr;

    const auto script = LevelScriptBase::LoadScript(
        TextData::LoadText(type + '/' + FormatText(LevelScriptBase::fileNameFormat, id)), false);
    // A level of no map stands in front of the first location there is, at its middle.
    if (const auto location = AssetManager::GetTemplate<LevelMapLocationBody>(); script && location)
        script->background =
            LevelBackgroundInfo(location->Object().name, (location->bottom + location->top) / 2);
    // Edges of -5 and 9 give the offset 2. Without a location the script keeps the background it
    // was loaded with.
    return script;
}

Routine Launcher::PreLoad() {
    co_yield GameSettings::Load(std::string(TextKeys::settings));
}

Routine Launcher::PostLoad() {
    co_yield Page::WaitAnimation();
    if (const auto page = Page::GetDefault())
        page->Show();
    // Raised before the refresh, or what is redrawn from "IsLaunched" would still read 0.
    Global<LaunchProgress>().isLaunched = true;
    UIRefresh::Invoke();
}

} // namespace KMatchThree::Meta
