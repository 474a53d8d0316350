/*
 * Holds the platform in use and builds the services common to all platforms on the virtual
 * functions of the concrete one. Use installs a platform together with its clock, and Current
 * hands it out from then on. SetFolders has to come before ReadPackaged and the first Prefs, as
 * both build their paths from the folders.
 */
#include "engine/platform/platform.h"

#include "engine/core/console.h"
#include "engine/core/global.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

struct CurrentPlatform {
    std::shared_ptr<Platform> platform;
};

// The system's opener would as gladly run a program, or take the text for one of its options.
bool IsSafeToOpen(std::string_view address) {
    const std::string scheme = SchemeOf(address);
    // Bytes are compared unsigned, since those of UTF-8 text above 127 could otherwise be negative
    // and pass for control characters. An address with a line break is refused.
    return (scheme == "http" || scheme == "https" || scheme == "mailto") &&
           std::ranges::none_of(address, [](unsigned char byte) { return byte < ' '; });
}

} // namespace

// 960 by 540 gives landscape and a safe area of {0, 0, 960, 540}; 540 by 540 gives portrait.
ScreenInfo ScreenInfo::OfSize(int width, int height) {
    return {.width = width,
            .height = height,
            .safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)},
            .orientation =
                width > height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait};
}

// Starting with a service that has no adverts, and refusing null in SetAds, lets Ads dereference
// the pointer unchecked.
Platform::Platform(ApplicationInfo info, std::shared_ptr<Clock> clock)
    : info(std::move(info)), clock(std::move(clock)), ads(std::make_shared<NoAdService>()) {}

Platform& Platform::Current() {
    const auto& platform = Global<CurrentPlatform>().platform;
    if (!platform)
        throw InvalidOperationError("No platform is in use");
    return *platform;
}

void Platform::Use(std::shared_ptr<Platform> platform) {
    if (!platform)
        throw ArgumentNullError("platform");
    // The clock is taken first, because the pointer is empty once it has been moved from.
    Clock::Use(platform->clock);
    Global<CurrentPlatform>().platform = std::move(platform);
}

std::optional<std::string> Platform::ReadPackaged(std::string_view path) {
    return Files().Read(PathInside(packagedFolder, path));
}

Preferences& Platform::Prefs() {
    // Made at first use, when the folders are known and Files can reach the derived class. The
    // path is fixed then, and a later SetFolders does not move it.
    if (!preferences)
        preferences.emplace(Files(), PathInside(userFolder, "preferences.txt"));
    return *preferences;
}

std::shared_ptr<const AddressRequest> Platform::Request(std::string_view address) {
    return std::make_shared<AddressRequest>(RequestFile(Files(), address));
}

bool Platform::OpenAddress(std::string_view address) {
    if (!IsSafeToOpen(address)) {
        Console::Error(fmt::format("\"{}\" is not a web or mail address", address));
        return false;
    }
    // Launch may raise; Guard turns that into the false returned here.
    return Console::Guard([&] { Launch(std::string(address)); });
}

void Platform::SetAds(std::shared_ptr<AdService> service) {
    if (!service)
        throw ArgumentNullError("service");
    ads = std::move(service);
}

void Platform::SetFolders(std::string packaged, std::string user) {
    packagedFolder = std::move(packaged);
    userFolder = std::move(user);
}

} // namespace Kovalt::inline Engine
