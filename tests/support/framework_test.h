#pragma once

#include "tests/support/engine_test.h"

namespace Kovalt {

// The framework on a headless platform, with a seeded main generator.
class FrameworkTest : public EngineTest {
protected:
    explicit FrameworkTest(const HeadlessOptions& options = {});

    // Packages "Data/<name>.ks" from its plain text, encrypted if the build would encrypt it.
    void AddData(const std::string& name, std::string_view text);
    // Starts the application and runs frames until all launch steps are through. Unless a launch
    // modifier is registered, the settings are loaded first, as the game's launcher would.
    void Launch(std::string scene = {});
    void Restart() override;
};

} // namespace Kovalt
