#pragma once

#include "engine/core/event.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

namespace Kovalt {

// The engine on a headless platform. A test fails if it leaves an error in the console untaken.
class EngineTest : public testing::Test {
protected:
    // The folder that the build has packaged, for HeadlessOptions::packagedFolder. Its bodies and
    // clips under "game/" need the game's classes, so only GameTest sees them.
    static std::string ShippedPackage();
    // The packaged manifest, with or without the game's own bodies and clips.
    static std::string ShippedManifest(bool withGame);

    explicit EngineTest(const HeadlessOptions& options = {});
    ~EngineTest() override;

    // Adds a file to the package and its manifest. Call it before Start.
    void AddFile(const std::string& path, std::string content);
    // Starts the application on a first scene with this YAML.
    void Start(std::string scene = {});
    // Quits in good order and forgets all process-wide state, classes that the test has registered
    // included. The machine stays as it is, with its files and its clock, ready for another Start.
    virtual void Restart();
    // Runs frames of a constant length, moving the virtual clock along.
    void RunFrames(int count = 1, float delta = 1.f / 60);

    // The object at a path from the scene's top level, or a component on it. Raises when missing.
    static SceneObject& ObjectAt(std::string_view path);
    template <class T>
    static T& ComponentAt(std::string_view path) {
        return *ObjectAt(path).GetComponent<T>();
    }

    // The errors and exceptions logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

    std::shared_ptr<HeadlessPlatform> platform;

private:
    void Boot();

    std::vector<std::string> errors;
    Subscription errorWatch;
};

} // namespace Kovalt
