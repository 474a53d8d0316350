#include "engine/core/console.h"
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
        const std::string name = line.substr(0, line.find(": "));
        if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
            steps.push_back(name.substr(dot + 1));
    }
    return steps;
}

// Each step may rely on all before it, so a new one is given its place here.
TEST_F(LauncherTest, AStartReportsEveryStepInItsPlace) {
    std::vector<std::string> reports;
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
        "Adverts:Initialize",
        "JobSystem:Initialize",
        "Physics2DJob:Initialize",
        "Physics3DJob:Initialize",
        "Analytic:Initialize",
        "ContextedBehaviour:InitializeOnLoad",
        "UserPath:Initialize",
        "ComposedPage:PrepareElements",
        "Vibrator:Start",
        "MusicController:InitializeOnLoad",
        "App:EndLaunch",
    };
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(StepsIn(reports[0]), steps);
}

} // namespace
} // namespace KMatchThree
