/*
 * Starts the program: it sets up the platform, registers the classes of four modules and runs the
 * application from its first scene. Control passes from main to OpenWindow and then to Play, so
 * the platform is in use before a class is registered or a scene starts. An exception derived from
 * std::exception in either of them ends in main, which prints its text and returns a failure
 * status.
 */
#include "base/base_module.h"
#include "engine/app/application.h"
#include "engine/assets/asset_library.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/engine_module.h"
#include "engine/image/image.h"
#include "engine/platform/sdl_platform.h"
#include "framework/adverts/sample_ad_service.h"
#include "framework/framework_module.h"
#include "game/game_module.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Kovalt;

void OpenWindow() {
    const auto platform =
        std::make_shared<SdlPlatform>(ApplicationInfo{.productName = "Jamjar Trail",
                                                      .companyName = "Kovalt",
                                                      .version = JAMJAR_VERSION,
                                                      .identifier = "com.kovalt.jamjartrail"});
    platform->SetAds(std::make_shared<SampleAdService>());
    Platform::Use(platform);
    Console::Guard([&] { platform->SetIcon(Image::Decode(AssetLibrary::ReadFile("icon.png"))); });
}

void Play() {
    RegisterEngine();
    RegisterBase();
    RegisterFramework();
    KMatchThree::RegisterGame();

    Application& application = Application::Instance();
    application.Start(KMatchThree::firstScene);
    application.Run();
    application.Shutdown();
}

} // namespace

int main() {
    int status = EXIT_SUCCESS;
    try {
        OpenWindow();
        Play();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = EXIT_FAILURE;
    }
    // Runs after success and after a caught exception alike, because the catch block only records
    // the status and does not return.
    ResetGlobals();
    return status;
}
