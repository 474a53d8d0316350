/*
 * Runs the closing launch step and turns the previews file into the worlds of the level map. Logic
 * starts LevelsLoading as a global coroutine and does not wait for it, so this step can end while
 * the list is still being read. The flag behind Global<LevelList> tells the two states apart:
 * IsLevelsLoaded reads it, and it turns true after LevelWorld::All has been filled.
 */
#include "game/meta/initial_point.h"

#include "base/serialization/serializator.h"
#include "base/utilities/execution_timer.h"
#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "framework/behaviours/behaviour.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/label_format.h"
#include "framework/labels/ui_refresh.h"
#include "framework/routines/global_coroutine.h"
#include "framework/storage/text_data.h"
#include "game/meta/level_map_space.h"
#include "game/meta/level_progress.h"
#include "game/scripts/level_script_ordered.h"

namespace KMatchThree::Meta {
namespace {

struct LevelList {
    bool isLoaded = false;
};

// The map of the levels that only tests play.
constexpr std::string_view testLevelsMap = "TestLevels";

void SignAboutLabels() {
    const ApplicationInfo& info = Platform::Current().Info();
    for (const auto& label : Behaviour::GetAllByID<LabelFormat>("Copyright")) {
        label->SetWord("appname", info.productName);
        label->SetWord("company", info.companyName);
        label->SetWord("version", info.version);
    }
}

} // namespace

Routine InitialPoint::Logic() {
    Application::Instance().targetFrameRate = 60;
    Platform::Current().SetScreenSleepAllowed(false);
    co_yield NextStep;
    GlobalCoroutine::Run(LevelsLoading());
    SignAboutLabels();
    DebugPanel::Log("Open Test Levels Map", debugGroup,
                    [] { LevelMapShowButton::Show(std::string(testLevelsMap)); });
}

Routine InitialPoint::LevelsLoading() {
    co_yield NextStep;
    // A repeated run has to report an unfinished list again until its own worlds are in place.
    Global<LevelList>().isLoaded = false;
    // On the console, as the launch's own report: the log is for faults of the data.
    const ExecutionTimer timer("Loading", [](const std::string& report) { Console::Log(report); });

    // Lives in the coroutine's frame, so the callback's reference to it holds while the routine is
    // suspended on the read.
    std::string text;
    co_yield TextData::LoadTextProcess(std::string(LevelScriptOrdered::previewsFolder) + '/' +
                                           std::string(LevelScriptOrdered::previewsFile),
                                       [&text](std::string result) { text = std::move(result); });
    std::vector<std::shared_ptr<LevelScriptOrdered>> scripts;
    // Text that is empty or yields no previews leaves the scripts empty, and the flag still turns
    // true below: it tells that loading has ended, not that there are levels.
    if (!text.empty())
        if (const auto previews = Serializator::FromTextData<LevelScriptOrderedPreviews>(text))
            scripts = previews->scripts;
    LevelWorld::All() = LevelWorld::Group(scripts);

    DebugPanel::Log("Unlock All Levels", debugGroup, UnlockAllLevels);
    Global<LevelList>().isLoaded = true;
}

bool InitialPoint::IsLevelsLoaded() {
    return Global<LevelList>().isLoaded;
}

void InitialPoint::UnlockAllLevels() {
    const auto progress = LevelProgressModule::Get();
    for (const auto& world : LevelWorld::All()) {
        const auto record = progress->GetWorldPropgress(world->name, true);
        for (const auto& level : world->levels) {
            // A score already earned, say 2400, stays as it is. For the others 1 is enough,
            // because LevelMap::GetCurrentLevel takes a level as open while its best score is 0 or
            // less.
            if (record->GetBestScore(level->ID) != 0)
                continue;
            record->SetBestScore(level->ID, 1);
            progress->SetDirty();
        }
    }
    UIRefresh::Invoke();
}

} // namespace KMatchThree::Meta
