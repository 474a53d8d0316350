/*
 * Boots the engine on a headless platform and fails the test for errors still in the list when the
 * fixture goes. The constructor and Restart share Boot, which subscribes to the console before it
 * registers the engine, so that errors from the registration count as well. Start packages its
 * scene as a file and then starts the application on it by name.
 */
#include "tests/support/engine_test.h"

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/engine_module.h"
#include "engine/scene/scene.h"

#include <fstream>

namespace Kovalt {

std::string EngineTest::ShippedPackage() {
    return JAMJAR_PACKAGE_DIR;
}

std::string EngineTest::ShippedManifest(bool withGame) {
    std::ifstream file(ShippedPackage() + "/manifest.txt");
    std::string manifest;
    // Ends each line that it keeps with a newline, the last one included, and AddFile relies on
    // that when it appends.
    for (std::string line; std::getline(file, line);)
        if (withGame || !(line.starts_with("bodies/game/") || line.starts_with("clips/game/")))
            manifest += line + '\n';
    return manifest;
}

EngineTest::EngineTest(const HeadlessOptions& options)
    : platform(HeadlessPlatform::Install(options)) {
    if (options.packagedFolder == ShippedPackage())
        platform->AddPackaged("manifest.txt", ShippedManifest(false));
    Boot();
}

void EngineTest::Boot() {
    Console::SetEcho(false);
    errorWatch = Console::OnEntry().Subscribe([this](const Console::Entry& entry) {
        if (entry.kind == Console::Kind::Error || entry.kind == Console::Kind::Exception)
            errors.push_back(entry.text);
    });
    RegisterEngine();
}

EngineTest::~EngineTest() {
    // Shuts down before going through the list, so that errors logged while quitting count too.
    Application::Instance().Shutdown();
    for (const std::string& error : errors)
        ADD_FAILURE() << "Logged: " << error;
}

void EngineTest::Restart() {
    Application::Instance().Shutdown();
    ResetGlobals();
    // Puts the same machine back after the reset and before Boot. Errors gathered so far stay in
    // the list and still count.
    Platform::Use(platform);
    Boot();
}

void EngineTest::AddFile(const std::string& path, std::string content) {
    platform->AddPackaged(path, std::move(content));
    const std::string manifest = platform->ReadPackaged("manifest.txt").value_or("");
    // The newlines on both sides make this match whole lines: "a.yaml" does not pass as listed
    // because "b/a.yaml" is.
    if (('\n' + manifest).find('\n' + path + '\n') == std::string::npos)
        platform->AddPackaged("manifest.txt", manifest + path + '\n');
}

void EngineTest::Start(std::string scene) {
    AddFile("scene/Test.yaml", std::move(scene));
    Application::Instance().Start("Test");
}

void EngineTest::RunFrames(int count, float delta) {
    for (int frame = 0; frame < count; ++frame) {
        // The clock moves first, so the frame already sees the new time.
        platform->Clocks().Advance(
            TimeSpan(static_cast<std::int64_t>(double{delta} * TimeSpan::ticksPerSecond)));
        Application::Instance().RunFrame(delta);
    }
}

SceneObject& EngineTest::ObjectAt(std::string_view path) {
    return *Scene::Instance().Find(path);
}

} // namespace Kovalt
