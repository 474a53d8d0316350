#pragma once

#include "engine/audio/audio_output.h"
#include "engine/core/errors.h"
#include "engine/math/rect.h"
#include "engine/platform/ad_service.h"
#include "engine/platform/address_request.h"
#include "engine/platform/file_system.h"
#include "engine/platform/network.h"
#include "engine/platform/platform_event.h"
#include "engine/platform/preferences.h"
#include "engine/platform/system_language.h"
#include "engine/time/clock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {

// The machine cannot run the game. The message is written for the player.
struct PlatformError : Error {
    using Error::Error;
};

enum class PlatformKind { Desktop, Android, IOS };

// Facts about the program and the system under it. They never change during a run.
struct ApplicationInfo {
    std::string productName;
    std::string companyName;
    std::string version;
    std::string identifier;
    PlatformKind platform = PlatformKind::Desktop;
    std::string platformName;
    // Whether the game is played with fingers rather than with a mouse.
    bool isMobile = false;
    // Whether the game runs inside an authoring tool, and whether it is being played there.
    bool isEditor = false;
    bool isPlaying = true;
    bool isDevelopmentBuild = false;
};

enum class ScreenOrientation { Portrait = 1, Landscape };

// The surface that the game is drawn on, in drawable pixels.
struct ScreenInfo {
    // An upright or square screen is in portrait. The whole of it is safe.
    static ScreenInfo OfSize(int width, int height);

    // Every platform has at least one pixel each way.
    Vector2 Size() const { return {width, height}; }

    int width = 0;
    int height = 0;
    // The part that no notch or rounded corner hides.
    Rect safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    float dpi = 96;
    bool isMinimized = false;
};

// The engine's one way to the machine. Main thread only.
class Platform : public std::enable_shared_from_this<Platform> {
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // Raises InvalidOperationError until Use names one.
    static Platform& Current();
    // Also makes the platform's clock the current one.
    static void Use(std::shared_ptr<Platform> platform);

    const ApplicationInfo& Info() const { return info; }
    virtual SystemLanguage DeviceLanguage() const = 0;

    virtual ScreenInfo Screen() const = 0;
    // Whether an OpenGL ES 3 context is current, with the screen as its default framebuffer. That
    // framebuffer has a stencil buffer of eight bits.
    virtual bool CanDraw() const = 0;
    virtual void Present() = 0;
    virtual void SetScreenSleepAllowed(bool allowed) = 0;

    // What has happened since the last call, in order.
    virtual std::vector<PlatformEvent> PollEvents() = 0;
    // Off at first. On a phone it brings up the keyboard.
    virtual void SetTextInput(bool on) = 0;

    // The read-only data that ships with the game.
    const std::string& PackagedFolder() const { return packagedFolder; }
    // The one folder that the game may write to.
    const std::string& UserFolder() const { return userFolder; }
    virtual FileSystem& Files() = 0;
    // Nothing when there is no such file. Raises ArgumentError for a path that leaves the folder.
    std::optional<std::string> ReadPackaged(std::string_view path);
    Preferences& Prefs();

    // Starts to fetch a "file://" address; any other fails. Watch the request for its result.
    virtual std::shared_ptr<const AddressRequest> Request(std::string_view address);
    virtual Network& Sockets() = 0;
    // Hands an http, https or mailto address to the player's browser or mail program. Any other
    // address, and any failure, is logged and gives false.
    bool OpenAddress(std::string_view address);

    virtual AudioOutput& Speakers() = 0;

    virtual bool HasVibrator() = 0;
    // Returns at once. It has no effect where there is no vibrator.
    virtual void Vibrate(TimeSpan duration) = 0;

    // Until SetAds names a service, no advert is ever ready.
    AdService& Ads() { return *ads; }
    void SetAds(std::shared_ptr<AdService> service);

protected:
    Platform(ApplicationInfo info, std::shared_ptr<Clock> clock);

    void SetFolders(std::string packaged, std::string user);
    // Opens an address that has been checked. Raises when it cannot.
    virtual void Launch(const std::string& address) = 0;

private:
    ApplicationInfo info;
    std::shared_ptr<Clock> clock;
    std::string packagedFolder;
    std::string userFolder;
    std::optional<Preferences> preferences;
    std::shared_ptr<AdService> ads;
};

} // namespace Kovalt::inline Engine
