#include "tests/support/framework_test.h"

#include "base/base_module.h"
#include "base/utilities/k_random.h"
#include "engine/core/console.h"
#include "framework/framework_module.h"

namespace Kovalt {

FrameworkTest::FrameworkTest(const HeadlessOptions& options) : EngineTest(options) {
    KRandom::Main() = KRandom(1);
    RegisterBase();
    RegisterFramework();
}

void FrameworkTest::Launch(std::string scene) {
    bool hasReported = false;
    const Subscription watch = Console::OnEntry().Subscribe(
        [&](const Console::Entry& entry) { hasReported |= entry.text.starts_with("OnLaunch:"); });

    Start(std::move(scene));
    for (int frame = 0; frame < 100 && !hasReported; ++frame)
        RunFrames();
    ASSERT_TRUE(hasReported) << "The launch did not get through";
}

} // namespace Kovalt
