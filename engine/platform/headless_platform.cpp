/*
 * Runs a platform by method calls: touches, text and changes of focus come from the caller, and
 * time comes from a virtual clock. The constructor settles the folders, the adverts and the
 * screen, and makes a surface only when drawing is asked for. Injected input waits until
 * PollEvents hands it over. Vibrations are recorded instead of felt.
 */
#include "engine/platform/headless_platform.h"

#include <utility>

namespace Kovalt::inline Engine {
namespace {

// The mobile flag of the options overrides the one in their info. A mobile Desktop becomes
// Android, while any other platform kind stays as given.
ApplicationInfo InfoOf(const HeadlessOptions& options) {
    ApplicationInfo info = options.info;
    info.isMobile = options.isMobile;
    if (info.isMobile && info.platform == PlatformKind::Desktop)
        info.platform = PlatformKind::Android;
    return info;
}

} // namespace

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : HeadlessPlatform(options, std::make_shared<VirtualClock>()) {}

// The base and the member share one clock, which a caller may also hold. The base is built first,
// from a copy of the pointer, so the later move takes nothing from it.
HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options,
                                   std::shared_ptr<VirtualClock> clock)
    : Platform(InfoOf(options), clock), language(options.language), virtualClock(std::move(clock)) {
    // A folder that is given is used as it stands; an empty one falls back to a named folder in
    // the scratch folder.
    const auto folder = [this](const std::string& given, std::string_view name) {
        return given.empty() ? PathInside(scratch.Path(), name) : given;
    };
    SetFolders(folder(options.packagedFolder, "Content"), folder(options.userFolder, "User"));
    SetAds(scriptedAds);
    // The surface does not exist yet, so a size below one pixel raises before one is made.
    Resize(options.width, options.height);
    if (options.draw)
        surface.emplace(options.width, options.height);
}

std::shared_ptr<HeadlessPlatform> HeadlessPlatform::Install(const HeadlessOptions& options) {
    auto platform = std::make_shared<HeadlessPlatform>(options);
    Use(platform);
    return platform;
}

void HeadlessPlatform::TouchDown(Vector2 position, int fingerId) {
    Inject(TouchEvent{fingerId, TouchPhase::Began, position});
}

void HeadlessPlatform::TouchMove(Vector2 position, int fingerId) {
    Inject(TouchEvent{fingerId, TouchPhase::Moved, position});
}

void HeadlessPlatform::TouchUp(Vector2 position, int fingerId) {
    Inject(TouchEvent{fingerId, TouchPhase::Ended, position});
}

// Text is dropped while text input is off.
void HeadlessPlatform::TypeText(std::string text) {
    if (isTextInputOn)
        Inject(TextEvent{std::move(text)});
}

void HeadlessPlatform::SetMinimized(bool minimized) {
    screen.isMinimized = minimized;
    SetFocus(!minimized);
    // Coming back restores the focus but sends no event of its own here.
    if (minimized)
        Inject(BackgroundEvent{});
}

void HeadlessPlatform::Resize(int width, int height) {
    if (width < 1 || height < 1)
        throw ArgumentError("A screen has at least one pixel");
    if (surface)
        surface->Resize(width, height);
    // The new size brings a fresh ScreenInfo, so the density and the minimized state must be
    // carried over from the old one.
    const ScreenInfo before = std::exchange(screen, ScreenInfo::OfSize(width, height));
    screen.dpi = before.dpi;
    screen.isMinimized = before.isMinimized;
}

Image HeadlessPlatform::Capture() const {
    if (!CanDraw())
        throw InvalidOperationError("This platform does not draw");
    return surface->Capture();
}

// PathInside raises ArgumentError for a rooted path or one with a ".." element, so the entry is
// always placed under the packaged folder.
void HeadlessPlatform::AddPackaged(std::string_view path, std::string bytes) {
    files.Shadow(PathInside(PackagedFolder(), path), std::move(bytes));
}

std::vector<PlatformEvent> HeadlessPlatform::PollEvents() {
    // Leaves an empty list behind, so an event is handed over once.
    return std::exchange(events, {});
}

void HeadlessPlatform::Vibrate(TimeSpan duration) {
    if (hasVibrator)
        vibrations.push_back(duration);
}

} // namespace Kovalt::inline Engine
