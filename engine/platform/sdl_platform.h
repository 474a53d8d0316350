#pragma once

#include "engine/platform/platform.h"
#include "engine/platform/sdl_event_translator.h"
#include "engine/platform/sdl_window.h"

namespace Kovalt::inline Engine {

// The real machine. There can be one at a time.
class SdlPlatform final : public Platform {
public:
    // Opens the window. `product` gives the names, the version and the identifier; the rest of
    // Info is found out here. Raises PlatformError.
    explicit SdlPlatform(const ApplicationInfo& product);
    ~SdlPlatform() override;

    void SetIcon(const Image& icon) { window.SetIcon(icon); }

    SystemLanguage DeviceLanguage() const override;
    ScreenInfo Screen() const override { return window.Screen(); }
    bool CanDraw() const override { return true; }
    void Present() override { window.Present(); }
    void SetScreenSleepAllowed(bool allowed) override;
    std::vector<PlatformEvent> PollEvents() override;
    void SetTextInput(bool on) override;
    FileSystem& Files() override { return files; }
    Network& Sockets() override { return network; }
    AudioOutput& Speakers() override { return *speakers; }
    bool HasVibrator() override;
    void Vibrate(TimeSpan duration) override;

private:
    // Keeps SDL running for the members below it.
    struct Library {
        explicit Library(const std::string& productName);
        ~Library();
    };
    class Rumble;

    void Launch(const std::string& address) override;

    Library library;
    SdlWindow window;
    SdlEventTranslator translator;
    FileSystem files;
    Network network;
    std::unique_ptr<AudioOutput> speakers;
    std::unique_ptr<Rumble> rumble;
};

} // namespace Kovalt::inline Engine
