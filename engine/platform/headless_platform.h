#pragma once

#include "engine/audio/recording_audio_output.h"
#include "engine/platform/headless_services.h"
#include "engine/platform/offscreen_surface.h"
#include "engine/platform/platform.h"
#include "engine/platform/temporary_folder.h"

namespace Kovalt::inline Engine {

// How a headless platform starts out.
struct HeadlessOptions {
    int width = 540;
    int height = 960;
    // Whether there is an offscreen surface to draw on.
    bool draw = false;
    bool isMobile = false;
    // Empty: an empty folder.
    std::string packagedFolder;
    // Empty: a new folder that goes with the platform. Name one to start the game twice.
    std::string userFolder;
    SystemLanguage language = SystemLanguage::English;
    // Its isMobile gives way to the one above, and a mobile desktop becomes Android.
    ApplicationInfo info{.productName = "Product",
                         .companyName = "Company",
                         .version = "1.0",
                         .identifier = "com.company.product",
                         .platformName = "Headless"};
};

// A machine for tests and tools: time is virtual, input is injected, and whatever would leave the
// program is recorded. Injected events come out of the next PollEvents.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const HeadlessOptions& options = {});

    // Makes a new one the current platform.
    static std::shared_ptr<HeadlessPlatform> Install(const HeadlessOptions& options = {});

    VirtualClock& Clocks() { return *virtualClock; }

    void Inject(PlatformEvent event) { events.push_back(std::move(event)); }
    void TouchDown(Vector2 position, int fingerId = 0);
    void TouchMove(Vector2 position, int fingerId = 0);
    void TouchUp(Vector2 position, int fingerId = 0);
    void MouseDown(Vector2 position) { Inject(MouseButtonEvent{true, position}); }
    void MouseMove(Vector2 position) { Inject(MouseMoveEvent{position}); }
    void MouseUp(Vector2 position) { Inject(MouseButtonEvent{false, position}); }
    void MouseWheel(float amount) { Inject(MouseWheelEvent{amount}); }
    void KeyDown(Key key) { Inject(KeyEvent{key, true}); }
    void KeyUp(Key key) { Inject(KeyEvent{key, false}); }
    // As on a real machine, the text is lost unless text input is on.
    void TypeText(std::string text);
    void SetFocus(bool focused) { Inject(FocusEvent{focused}); }
    // Minimising loses the focus and goes to the background; restoring regains the focus.
    void SetMinimized(bool minimized);
    void Quit() { Inject(QuitEvent{}); }

    // Makes the whole screen safe again. Raises ArgumentError for a screen without pixels.
    void Resize(int width, int height);
    void SetSafeArea(Rect area) { screen.safeArea = area; }
    void SetDpi(float dpi) { screen.dpi = dpi; }
    // What the screen shows. Raises InvalidOperationError when drawing is off.
    Image Capture() const;

    // Lays a file in memory over the packaged folder.
    void AddPackaged(std::string_view path, std::string bytes);
    // The service that Ads gives unless SetAds has named another.
    HeadlessAdService& ScriptedAds() { return *scriptedAds; }

    SystemLanguage DeviceLanguage() const override { return language; }
    ScreenInfo Screen() const override { return screen; }
    bool CanDraw() const override { return surface && surface->IsCurrent(); }
    void Present() override { ++presentedFrames; }
    void SetScreenSleepAllowed(bool allowed) override { isScreenSleepAllowed = allowed; }
    std::vector<PlatformEvent> PollEvents() override;
    void SetTextInput(bool on) override { isTextInputOn = on; }
    HeadlessFileSystem& Files() override { return files; }
    HeadlessNetwork& Sockets() override { return network; }
    RecordingAudioOutput& Speakers() override { return speakers; }
    bool HasVibrator() override { return hasVibrator; }
    void Vibrate(TimeSpan duration) override;

    SystemLanguage language;
    bool hasVibrator = true;

    std::vector<std::string> openedAddresses;
    std::vector<TimeSpan> vibrations;
    int presentedFrames = 0;
    bool isScreenSleepAllowed = true;
    bool isTextInputOn = false;

private:
    HeadlessPlatform(const HeadlessOptions& options, std::shared_ptr<VirtualClock> clock);

    void Launch(const std::string& address) override { openedAddresses.push_back(address); }

    std::shared_ptr<VirtualClock> virtualClock;
    TemporaryFolder scratch;
    HeadlessFileSystem files;
    HeadlessNetwork network;
    RecordingAudioOutput speakers;
    std::shared_ptr<HeadlessAdService> scriptedAds = std::make_shared<HeadlessAdService>();
    ScreenInfo screen;
    std::optional<OffscreenSurface> surface;
    std::vector<PlatformEvent> events;
};

} // namespace Kovalt::inline Engine
