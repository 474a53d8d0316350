/*
 * SDL is started here, the window and the sound are opened on it, and the platform's requests are
 * passed on to it. The order of the members matters: the library comes up before the window and
 * the speakers, and as members go in reverse, SDL_Quit runs after they have closed. PollEvents
 * hands the window's current sizes to the translator before it drains the queue. Failures while
 * starting up end in PlatformError, whereas a missing vibrator is merely reported as absent.
 */
#include "engine/platform/sdl_platform.h"

#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// For memory that SDL allocates and the caller must release with SDL_free rather than delete.
template <class T>
using SdlMemory = std::unique_ptr<T, decltype([](T* memory) { SDL_free(memory); })>;

// Runs for the base class, before SDL_Init. That works because SDL_GetPlatform needs no
// initialisation.
ApplicationInfo WithSystemFacts(ApplicationInfo info) {
    info.platformName = SDL_GetPlatform();
    info.platform = info.platformName == "Android" ? PlatformKind::Android
                    : info.platformName == "iOS"   ? PlatformKind::IOS
                                                   : PlatformKind::Desktop;
    info.isMobile = info.platform != PlatformKind::Desktop;
#ifndef NDEBUG
    info.isDevelopmentBuild = true;
#endif
    return info;
}

// Called before SDL_Init, because SDL reads some of these hints only while video starts.
void SetHints(const std::string& productName) {
    SDL_SetHint(SDL_HINT_APP_NAME, productName.c_str());
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // This hint and the next stop SDL from imitating a mouse with touches and the reverse.
    // Otherwise one tap would come through as both a TouchEvent and a MouseButtonEvent.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A drag keeps reporting its motion after the pointer leaves the window, for as long as the
    // button is held.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    // The click that brings the window into focus also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

// Without a display SDL falls back on a driver that shows nothing, and the game would run unseen.
bool FellBackOnBlindDriver() {
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Null until video has started, which a string_view must not be built from. The caller
    // therefore tests the result of SDL_Init first.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver that was asked for by name is accepted even when it shows nothing.
    return (!wanted || !*wanted) &&
           (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

// Takes over a folder's path from SDL.
std::string TakeFolder(char* path, std::string_view purpose) {
    // Frees SDL's buffer on every way out; the returned string is a copy made before that.
    const SdlMemory<char> owned(path);
    if (!owned)
        throw PlatformError(
            fmt::format("There is no folder for {}. ({})", purpose, SDL_GetError()));
    return owned.get();
}

} // namespace

// The first haptic device, where there is one that can rumble.
class SdlPlatform::Rumble {
public:
    Rumble() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0)
            device.reset(SDL_HapticOpen(0));
        // A device that opens but cannot rumble is closed again, so a device that is not null can
        // always be played.
        if (device && SDL_HapticRumbleInit(device.get()) != 0)
            device.reset();
    }

    std::unique_ptr<SDL_Haptic, void (*)(SDL_Haptic*)> device{nullptr, SDL_HapticClose};
};

SdlPlatform::Library::Library(const std::string& productName) {
    SetHints(productName);
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (started && !FellBackOnBlindDriver())
        return;
    // The error text is fetched before SDL_Quit, which may clear it.
    const std::string detail = started ? "" : fmt::format(" ({})", SDL_GetError());
    // The destructor does not run for an object whose constructor throws, so SDL is shut down
    // here.
    SDL_Quit();
    throw PlatformError(fmt::format(
        "{} found no display to open its window on. Start it from a graphical desktop.{}",
        productName, detail));
}

SdlPlatform::Library::~Library() {
    SDL_Quit();
}

SdlPlatform::SdlPlatform(const ApplicationInfo& product)
    : Platform(WithSystemFacts(product), std::make_shared<SystemClock>()),
      library(product.productName),
      window(product.productName),
      speakers(OpenSdlAudioOutput()) {
    const std::string home = TakeFolder(SDL_GetBasePath(), "the game's data");
    SetFolders(PathInside(home, "Content"),
               TakeFolder(SDL_GetPrefPath(product.companyName.c_str(), product.productName.c_str()),
                          "saved games"));
    // On a desktop SDL starts with it on.
    SDL_StopTextInput();
}

SdlPlatform::~SdlPlatform() = default;

SystemLanguage SdlPlatform::DeviceLanguage() const {
    // The list is one block, in order of preference, and ends with an entry whose language is
    // null. Only the first entry counts: if the engine does not know it, the second is not tried.
    const SdlMemory<SDL_Locale> first(SDL_GetPreferredLocales());
    if (!first || !first->language)
        return SystemLanguage::Unknown;
    return SystemLanguageOf(first->language, first->country ? first->country : "");
}

void SdlPlatform::SetScreenSleepAllowed(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

std::vector<PlatformEvent> SdlPlatform::PollEvents() {
    // The window learns of a new size while the events are gathered.
    SDL_PumpEvents();
    translator.SetWindowSize(window.SizeInPoints(), window.Screen().Size());

    std::vector<PlatformEvent> events;
    SDL_Event event;
    // Unlike SDL_PollEvent this does not pump, so no newer change of size gets in between the
    // sizes set above and the events translated with them.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (auto translated = translator.Translate(event))
            events.push_back(std::move(*translated));
    }
    return events;
}

void SdlPlatform::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// The devices are searched on first use, which spares the start of the game.
bool SdlPlatform::HasVibrator() {
    // The result of the search is kept even when nothing was found, so a device plugged in later
    // goes unnoticed.
    if (!rumble)
        rumble = std::make_unique<Rumble>();
    return rumble->device != nullptr;
}

void SdlPlatform::Vibrate(TimeSpan duration) {
    // The clamp keeps the conversion to an unsigned number defined. A negative length becomes 0,
    // and 0.4 ms is cut to 0, so neither plays.
    const auto milliseconds =
        static_cast<Uint32>(std::clamp<double>(duration.TotalMilliseconds(), 0, SDL_MAX_SINT32));
    // To a device a length of 0 means no end.
    if (milliseconds > 0 && HasVibrator())
        SDL_HapticRumblePlay(rumble->device.get(), 1, milliseconds);
}

void SdlPlatform::Launch(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0)
        throw PlatformError(fmt::format("Cannot open {}. ({})", address, SDL_GetError()));
}

} // namespace Kovalt::inline Engine
