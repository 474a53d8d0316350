#pragma once

#include "tests/support/engine_test.h"

namespace Kovalt {

// The framework on a headless platform, with a seeded main generator.
class FrameworkTest : public EngineTest {
protected:
    explicit FrameworkTest(const HeadlessOptions& options = {});

    // Starts the application and runs frames until all launch steps are through.
    void Launch(std::string scene = {});
};

} // namespace Kovalt
