/*
 * Puts the framework on top of the engine fixture and drives a launch to its end. The constructor
 * and Restart both call BootFramework after the engine's own part, so the main generator starts
 * from seed 1 each time. Launch runs frames until the console shows an entry from the launch.
 */
#include "tests/support/framework_test.h"

#include "base/base_module.h"
#include "base/utilities/k_random.h"
#include "base/utilities/type_discovery.h"
#include "engine/core/console.h"
#include "framework/framework_module.h"
#include "framework/launch/launch.h"
#include "framework/storage/game_settings.h"
#include "framework/storage/text_keys.h"
#include "tools/seal/seal.h"

namespace Kovalt {
namespace {

struct SettingsLoader : OnLaunchModifier {
    void BeforeSceneLoaded() override {}
    Routine PreLoad() override { return GameSettings::Load(std::string(TextKeys::settings)); }
    Routine PostLoad() override { return {}; }
};

void BootFramework() {
    KRandom::Main() = KRandom(1);
    RegisterBase();
    RegisterFramework();
}

} // namespace

FrameworkTest::FrameworkTest(const HeadlessOptions& options) : EngineTest(options) {
    BootFramework();
}

void FrameworkTest::Restart() {
    EngineTest::Restart();
    BootFramework();
}

void FrameworkTest::AddData(const std::string& name, std::string_view text) {
    AddFile("Data/" + name + ".ks", Seal(name, text));
}

void FrameworkTest::Launch(std::string scene) {
    // A restart forgets registered classes, so each launch looks again and adds the loader just
    // when it finds no modifier.
    if (Utils::FindInheritorTypes<OnLaunchModifier>(true, true).ToList().empty())
        FrameworkModule().AddClass<SettingsLoader, OnLaunchModifier>("Test.SettingsLoader");

    bool hasReported = false;
    // Watches from before Start, so that a report made during it is not missed.
    const Subscription watch = Console::OnEntry().Subscribe(
        [&](const Console::Entry& entry) { hasReported |= entry.text.starts_with("OnLaunch:"); });

    Start(std::move(scene));
    // A hundred frames of 1/60 second give the launch some 1.7 seconds of virtual time.
    for (int frame = 0; frame < 100 && !hasReported; ++frame)
        RunFrames();
    ASSERT_TRUE(hasReported) << "The launch did not get through";
}

} // namespace Kovalt
