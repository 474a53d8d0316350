/*
 * Adds the shipped package and the game's classes to the framework fixture, and plays it by
 * running frames.
 */
#include "tests/support/game_test.h"

#include "engine/app/application.h"
#include "game/meta/launcher.h"
#include "tools/play/fingers.h"

namespace KMatchThree {
namespace {

// Sets these two options whatever the test asks for, and does so before the base constructor
// installs the platform.
HeadlessOptions OnAPhone(HeadlessOptions options, std::string package) {
    options.isMobile = true;
    options.packagedFolder = std::move(package);
    return options;
}

} // namespace

GameTest::GameTest(HeadlessOptions options)
    : FrameworkTest(OnAPhone(std::move(options), ShippedPackage())) {
    // EngineTest has left the game's bodies and clips out of the manifest, and here they come
    // back. Restart need not repeat this, since the platform keeps its files.
    platform->AddPackaged("manifest.txt", ShippedManifest(true));
    RegisterGame();
}

void GameTest::Restart() {
    FrameworkTest::Restart();
    RegisterGame();
}

void GameTest::LaunchGame() {
    Application::Instance().Start(firstScene);
    for (int frame = 0; frame < 200 && !Meta::Launcher::IsLaunched(); ++frame)
        RunFrames();
    ASSERT_TRUE(Meta::Launcher::IsLaunched()) << "The launch did not get through";
}

void GameTest::Tap(const SceneObject& object) {
    // The finger passes time through RunFrames, so the virtual clock moves along with it.
    const Play::Finger finger(*platform, [this](int frames) { RunFrames(frames); });
    finger.Tap(Play::OnScreen(object), 2);
}

} // namespace KMatchThree
