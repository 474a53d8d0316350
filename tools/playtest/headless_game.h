#pragma once

#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/image/image.h"
#include "engine/platform/headless_platform.h"
#include "tools/play/fingers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Kovalt::inline Engine {
class SceneObject;
} // namespace Kovalt::inline Engine

namespace KMatchThree::Playtest {

using namespace Kovalt;

// Something went wrong in a game: a hang, a logged error, a broken invariant or a road that
// leads nowhere. The message says what, for the developer.
struct GameFault : Error {
    using Error::Error;
};

// One run of the whole game in this process, headless, on the packaged data that the build put
// beside the tool, as a new player on a phone starts it. Frames last 1/60 s of the virtual clock.
// The game keeps process-wide state, so a process holds one game in its life.
class HeadlessGame {
public:
    struct Options {
        int width = 1080;
        int height = 1920;
        // Off, nothing is drawn and Capture raises.
        bool draw = false;
        SystemLanguage language = SystemLanguage::English;
        // Of the game's main generator.
        std::int64_t seed = 1;
        // The player's files. Empty: a new folder, as a new player has. Name one to start the game
        // again where it was left.
        std::string userFolder;
    };

    // Starts the game on its first scene.
    explicit HeadlessGame(const Options& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The packaged folder beside this program.
    static std::string PackagedFolder();

    // Frames; a logged error raises a GameFault with its text.
    void Frame(int count = 1);
    // Frames until the condition holds. After the budget it raises a GameFault that tells what
    // was waited for.
    void FrameUntil(const std::function<bool()>& condition, int budget, std::string_view what);
    int Frames() const { return frames; }

    // Frames until the launch is through, the level list is read and the first page stands.
    void Launch();

    // The ID of the page shown last, and whether the pages are still.
    static std::string CurrentPage();
    static bool PagesAreStill();
    // Frames until that page is shown and still.
    void WaitForPage(std::string_view id, int budget = 600);

    // A finger that lands where the object stands, and lifts a moment later.
    void Tap(const SceneObject& object);
    void Tap(Vector2 point);
    // A finger whose frames are the game's.
    Play::Finger Finger();

    HeadlessPlatform& Platform() { return *platform; }
    Image Capture() const { return platform->Capture(); }

private:
    class ErrorWatch;

    std::shared_ptr<HeadlessPlatform> platform;
    // Errors and exceptions of the console and of the base library's log.
    std::shared_ptr<ErrorWatch> errors;
    Subscription consoleWatch;
    int frames = 0;
};

} // namespace KMatchThree::Playtest
