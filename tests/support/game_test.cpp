#include "tests/support/game_test.h"

#include "engine/app/application.h"
#include "engine/ui/canvas.h"
#include "game/meta/launcher.h"

namespace KMatchThree {
namespace {

HeadlessOptions OnAPhone(HeadlessOptions options, std::string package) {
    options.isMobile = true;
    options.packagedFolder = std::move(package);
    return options;
}

} // namespace

GameTest::GameTest(HeadlessOptions options)
    : FrameworkTest(OnAPhone(std::move(options), ShippedPackage())) {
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
    const Handle<Canvas> canvas = object.GetComponentInParent<Canvas>();
    const Handle<Camera> camera = canvas ? canvas->CurrentCamera() : Camera::Main();
    const Vector2 point = camera->WorldToScreen(object.Position());
    platform->TouchDown(point);
    RunFrames(2);
    platform->TouchUp(point);
    RunFrames(2);
}

} // namespace KMatchThree
