/*
 * Covers two parts of the start: the order of the launch steps, read from the report that the
 * launch writes to the console, and the hook that loads a test level named by two preferences. The
 * first test listens to the console before it launches. The second adds its level and location
 * files before the launch, then feeds the hook pairs of preferences and checks both the script it
 * returns and the keys it leaves behind.
 */
#include "base/serialization/serializator.h"
#include "engine/core/console.h"
#include "framework/bodies/asset_manager.h"
#include "game/meta/launcher.h"
#include "game/meta/level_map_location.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>

#include <sstream>

namespace KMatchThree {
namespace {

using LauncherTest = GameTest;

// The "Class:Method" of each line of the form "Namespace.Class:Method: time".
std::vector<std::string> StepsIn(const std::string& report) {
    std::vector<std::string> steps;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // The time is cut off first because it may hold a dot of its own. "A.B.Page:OnLaunch: 0.5"
        // becomes "A.B.Page:OnLaunch" and then, after the last dot, "Page:OnLaunch". The colon
        // between class and method has no space after it and so does not end the name. A line
        // without a dot in its name, such as a bare heading, is skipped.
        const std::string name = line.substr(0, line.find(": "));
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
            steps.push_back(name.substr(dot + 1));
    }
    return steps;
}

// Each step may rely on all before it, so a new one is given its place here.
TEST_F(LauncherTest, AStartReportsEveryStepInItsPlace) {
    std::vector<std::string> reports;
    // Subscribed before the launch, since the report is written while it runs.
    const Subscription watch = Console::OnEntry().Subscribe([&](const Console::Entry& entry) {
        if (entry.text.starts_with("OnLaunch:"))
            reports.push_back(entry.text);
    });
    LaunchGame();

    const std::vector<std::string> steps{
        "PropertyStorage:OnLaunch",
        "Storage:OnLaunch",
        "Localization:OnLaunch",
        "App:StartLaunch",
        "ReferenceValues:Initialize",
        "Integration:InitializeOnLoad",
        "Behaviour:InitializeOnLoad",
        "ObjectTag:Initialize",
        "SetUICamera:OnLaunch",
        "Page:OnLaunch",
        "UIRefresh:OnLaunch",
        "GameBinder:Launch",
        "Adverts:Initialize",
        "JobSystem:Initialize",
        "Physics2DJob:Initialize",
        "Physics3DJob:Initialize",
        "Analytic:Initialize",
        "ContextedBehaviour:InitializeOnLoad",
        "StoreItem:InitializeOnLoad",
        "UserPath:Initialize",
        "ComposedPage:PrepareElements",
        "Vibrator:Start",
        "MusicController:InitializeOnLoad",
        "InitialPoint:Logic",
        "App:EndLaunch",
    };
    // Stops here unless there is exactly one report, as the next line reads the first.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(StepsIn(reports[0]), steps);
}

// A test tool names a level by two preferences, which are read once; they must not lead the path
// out of the level's folder.
TEST_F(LauncherTest, TheTestHookReadsTheLevelThatTwoPreferencesNameOnce) {
    LevelScriptOrdered level;
    level.ID = "7";
    level.name = "Plums";
    // The type preference names the folder and the ID goes into the file name, so
    // "LevelScriptOrdered" and "7" lead to this file.
    AddFile("LevelScriptOrdered/level_7.ks", Serializator::ToTextData(level));
    AddFile("bodies/hook.yaml", "Glade: {LevelMapLocationBody: {bottom: -1, top: 9}}");
    LaunchGame();

    Preferences& preferences = platform->Prefs();
    const std::string id(Meta::Launcher::testScriptID);
    const std::string type(Meta::Launcher::testScriptType);
    EXPECT_FALSE(Meta::Launcher::GetTestScript());
    preferences.SetText(id, "7");
    EXPECT_FALSE(Meta::Launcher::GetTestScript());
    // Half a pair is not used up: the ID waits until the type is there as well.
    EXPECT_TRUE(preferences.HasKey(id));

    preferences.SetText(type, "LevelScriptOrdered");
    const auto script = Meta::Launcher::GetTestScript();
    ASSERT_TRUE(script);
    // A full script is wanted here, unlike the previews that the level list holds.
    EXPECT_FALSE(script->IsPreview());
    EXPECT_EQ(script->name, "Plums");
    // It stands before the middle of the first location body of the game.
    const auto location =
        AssetManager::GetTemplate<Meta::LevelMapLocationBody>(script->background.name);
    ASSERT_TRUE(location);
    // Worked out from the bounds of whichever body the script names. For Glade it is (-1 + 9) / 2
    // = 4.
    EXPECT_EQ(script->background.offset, (location->bottom + location->top) / 2);
    EXPECT_FALSE(preferences.HasKey(id));
    EXPECT_FALSE(preferences.HasKey(type));

    // The first five pairs are refused for their form, even where the path would resolve to the
    // real folder, as "LevelScriptOrdered/" does. The last is well formed but has no file behind
    // it.
    const struct {
        std::string id;
        std::string type;
    } refused[] = {
        {"7", ".."},
        {"7", ""},
        {"7", "LevelScriptOrdered/"},
        {"7", "Other/../LevelScriptOrdered"},
        {"../7", "LevelScriptOrdered"},
        // No such file.
        {"Missing", "LevelScriptOrdered"},
    };
    for (const auto& [levelID, folder] : refused) {
        // Both keys are set anew in each round because reading a complete pair removes them. That
        // holds for refused pairs too, so a bad name cannot come back at the next start.
        preferences.SetText(id, levelID);
        preferences.SetText(type, folder);
        EXPECT_FALSE(Meta::Launcher::GetTestScript()) << levelID << " in " << folder;
        EXPECT_FALSE(preferences.HasKey(id));
        EXPECT_FALSE(preferences.HasKey(type));
    }
}

} // namespace
} // namespace KMatchThree
