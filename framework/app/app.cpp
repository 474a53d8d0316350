/*
 * Keeps the state of the running game in one global State and hands it out through free functions.
 * StartLaunch must finish loading the player data before EndLaunch runs, which counts the launch,
 * raises the first events, creates the AppBehaviour and starts WatchScreen. From then on
 * WatchScreen compares the screen once a step and announces each change, while AppBehaviour raises
 * the events of focus and quitting.
 */
#include "framework/app/app.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "framework/app/app_behaviour.h"
#include "framework/debug/debug_panel.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/storage/project_settings.h"
#include "framework/storage/text_keys.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace Kovalt::Core::App {
namespace {

// The shorter side of a seven-inch tablet is a little longer than this, and no phone's is.
constexpr float tabletInches = 3.4f;

struct State {
    std::shared_ptr<GameData> data;
    Handle<AppBehaviour> appBehaviour;
    ScreenOffsets safeOffset;
    bool isTablet = false;
    Event<> onFirstLaunch;
    Event<> onLaunch;
    Event<> onFocus;
    Event<> onScreenResize;
    Event<> onUnfocus;
    Event<> onQuit;
};

bool IsTabletSized(const ScreenInfo& screen) {
    // At 320 dots per inch the limit is 1088 pixels, so a screen of 1200 by 1920 counts as a
    // tablet, and one of 1080 by 2400 does not.
    return static_cast<float>(std::min(screen.width, screen.height)) >= tabletInches * screen.dpi;
}

bool HaveOneShape(const ScreenInfo& a, const ScreenInfo& b) {
    // A change of the safe area or the density alone does not count as a new shape.
    return a.width == b.width && a.height == b.height && a.orientation == b.orientation;
}

void AnnounceScreen(const ScreenInfo& screen) {
    // The safe area is measured from the bottom left corner. On a screen of 1080 by 2400, an area
    // from (0, 60) to (1080, 2300) gives left 0, right 0, bottom 60 and top 100. The offsets are
    // stored before the event is raised, so that its handlers can read them through SafeOffset.
    const Vector2 near = screen.safeArea.Min();
    const Vector2 far = Vector2(screen.width, screen.height) - screen.safeArea.Max();
    Global<State>().safeOffset = {.left = near.x, .right = far.x, .bottom = near.y, .top = far.y};

    const bool isPortrait = screen.orientation == ScreenOrientation::Portrait;
    DebugPanel::Log("Safe Area Offset", "UI", SafeOffset().ToString());
    DebugPanel::Log("Orientation", "UI", isPortrait ? "Portrait" : "Landscape");
    DebugPanel::Log("Resolution", "UI", fmt::format("{}x{}", screen.width, screen.height));

    // One faulty handler must not end the watch for the rest of the run.
    Console::Guard([] { OnScreenResize().Raise(); });
}

Routine WatchScreen() {
    const Platform& platform = Platform::Current();
    // This is decided once, ahead of the first announcement, and a later change of the screen does
    // not alter it.
    Global<State>().isTablet = platform.Info().isMobile && IsTabletSized(platform.Screen());
    for (ScreenInfo last;;) {
        if (const ScreenInfo screen = platform.Screen(); !HaveOneShape(screen, last)) {
            last = screen;
            AnnounceScreen(screen);
        }
        co_yield NextStep;
    }
}

} // namespace

void Data::Serialize(Writer& writer) const {
    // Deserialize must use the same key, or the count is not found again.
    writer.Write("launchCount", launchCount);
}

void Data::Deserialize(const Reader& reader) {
    reader.Read("launchCount", launchCount);
}

std::string ScreenOffsets::ToString() const {
    return fmt::format("left {}, right {}, bottom {}, top {}", left, right, bottom, top);
}

GameData& GetData() {
    const auto& data = Global<State>().data;
    if (!data)
        throw NullReferenceError("There is no player data before the launch");
    return *data;
}

Handle<AppBehaviour> GetAppBehaviour() {
    return Global<State>().appBehaviour;
}

ScreenOffsets SafeOffset() {
    return Global<State>().safeOffset;
}

bool IsTablet() {
    return Global<State>().isTablet;
}

void OpenHelpPopup() {
    const std::string& address = PropertyStorage::Load<ProjectSettings>().supportEmail;
    Platform& platform = Platform::Current();
    const ApplicationInfo& info = platform.Info();
    // Only a phone is sure to have a mail program. An authoring tool opens a web mail site instead.
    const bool isPhone =
        info.platform == PlatformKind::Android || info.platform == PlatformKind::IOS;
    if (address.empty() || !(info.isEditor || isPhone))
        return;

    // Both texts become part of an address, where the spaces and line breaks in them could not
    // stand unescaped.
    const std::string subject = EscapeForAddress(info.productName + " Support");
    const std::string body =
        EscapeForAddress(fmt::format("Bundle ID: {}\nVersion: {}\nPlatform: {}", info.identifier,
                                     info.version, info.platformName));
    if (info.isEditor)
        platform.OpenAddress(
            fmt::format("https://mail.google.com/mail/?view=cm&fs=1&to={}&su={}&body={}",
                        EscapeForAddress(address), subject, body));
    else
        platform.OpenAddress(fmt::format("mailto:{}?subject={}&body={}", address, subject, body));
}

Event<>& OnFirstLaunch() {
    return Global<State>().onFirstLaunch;
}

Event<>& OnLaunch() {
    return Global<State>().onLaunch;
}

Event<>& OnFocus() {
    return Global<State>().onFocus;
}

Event<>& OnScreenResize() {
    return Global<State>().onScreenResize;
}

Event<>& OnUnfocus() {
    return Global<State>().onUnfocus;
}

Event<>& OnQuit() {
    return Global<State>().onQuit;
}

Routine StartLaunch() {
    // The data is put in place before it is loaded, because GetData throws while there is none.
    Global<State>().data = std::make_shared<GameData>("Player", TextKeys::player);
    co_yield GetData().Load();
}

void EndLaunch() {
    const auto launches = GetData().GetModule<Data>();
    // The count is still 0 for the handlers of the first launch and already 1 for those of
    // OnLaunch that follow.
    if (launches->launchCount == 0)
        OnFirstLaunch().Raise();
    // At the largest int the count stays put, since a signed overflow is undefined.
    if (launches->launchCount < std::numeric_limits<int>::max())
        ++launches->launchCount;
    launches->SetDirty();

    OnLaunch().Raise();
    // The focus is announced by hand here, as the AppBehaviour that passes on the engine's news is
    // created only afterwards. Handlers of these first events therefore get an empty handle from
    // GetAppBehaviour.
    OnFocus().Raise();
    Global<State>().appBehaviour = SceneObject::Create("App").AddComponent<AppBehaviour>();
    Run(WatchScreen());
}

} // namespace Kovalt::Core::App
