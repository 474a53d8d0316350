/*
 * Runs the real game without a window, one fixed step at a time. The constructor installs the
 * platform, attaches the error watch, seeds the random and starts the first scene; the destructor
 * undoes this. Waits and touches all come down to Frame, which advances the clock, runs the
 * application once and turns the first logged error into a GameFault. Much of the state is global
 * to the process, such as the log, the main random and the application.
 */
#include "tools/playtest/headless_game.h"

#include "base/base_module.h"
#include "base/utilities/k_random.h"
#include "base/utilities/log.h"
#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/engine_module.h"
#include "framework/adverts/sample_ad_service.h"
#include "framework/framework_module.h"
#include "framework/pages/page.h"
#include "game/game_module.h"
#include "game/meta/launcher.h"

#include <fmt/format.h>

#include <filesystem>
#include <mutex>

namespace KMatchThree::Playtest {
namespace {

constexpr float frameTime = 1.f / 60;

HeadlessOptions PhoneOf(const HeadlessGame::Options& options) {
    HeadlessOptions phone;
    phone.width = options.width;
    phone.height = options.height;
    phone.draw = options.draw;
    phone.isMobile = true;
    phone.language = options.language;
    phone.packagedFolder = HeadlessGame::PackagedFolder();
    phone.userFolder = options.userFolder;
    phone.info = {.productName = "Jamjar Trail",
                  .companyName = "Kovalt",
                  .version = JAMJAR_VERSION,
                  .identifier = "com.kovalt.jamjartrail",
                  .platformName = "Headless"};
    return phone;
}

} // namespace

// Keeps the first error, from whichever thread logs it.
class HeadlessGame::ErrorWatch final : public KDebug::ILogger {
public:
    void OnLogMessage(const KDebug::IMessage& message) override {
        if (dynamic_cast<const KDebug::ErrorMessage*>(&message) ||
            dynamic_cast<const KDebug::ExceptionMessage*>(&message))
            Note(message.Head());
    }

    // An empty `first` means that nothing was logged, so an error without text gets words of its
    // own.
    void Note(const std::string& text) {
        const std::scoped_lock lock(mutex);
        if (first.empty())
            first = text.empty() ? "an error without words" : text;
    }

    // Returns a copy made under the lock, as another thread may be writing.
    std::string First() {
        const std::scoped_lock lock(mutex);
        return first;
    }

private:
    std::mutex mutex;
    std::string first;
};

HeadlessGame::HeadlessGame(const Options& options)
    : platform(HeadlessPlatform::Install(PhoneOf(options))),
      errors(std::make_shared<ErrorWatch>()) {
    platform->SetAds(std::make_shared<SampleAdService>());
    Console::SetEcho(false);
    consoleWatch = Console::OnEntry().Subscribe([this](const Console::Entry& entry) {
        if (entry.kind == Console::Kind::Error || entry.kind == Console::Kind::Exception)
            errors->Note(entry.text);
    });
    // Both watches are in place before the modules register, so an error during the start is kept
    // and raised by the first Frame.
    KDebug::Log::AddLogger(errors);
    // Seeded before anything of the game runs, so that draws made during the start follow from the
    // seed too.
    KRandom::Main() = KRandom(options.seed);
    RegisterEngine();
    RegisterBase();
    RegisterFramework();
    RegisterGame();
    Application::Instance().Start(firstScene);
}

// Shuts the application down while the platform and the watches still exist, then detaches them
// before the globals are reset.
HeadlessGame::~HeadlessGame() {
    Application::Instance().Shutdown();
    consoleWatch = {};
    KDebug::Log::RemoveLogger(errors);
    ResetGlobals();
}

std::string HeadlessGame::PackagedFolder() {
    // Linux's link to the running program, so the folder is found from any working directory. If
    // it cannot be read, the path is the relative "Content".
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / "Content").string();
}

void HeadlessGame::Frame(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame, so the game sees the new time within it.
        platform->Clocks().Advance(
            TimeSpan(static_cast<std::int64_t>(double{frameTime} * TimeSpan::ticksPerSecond)));
        Application::Instance().RunFrame(frameTime);
        ++frames;
        if (const std::string error = errors->First(); !error.empty())
            throw GameFault(fmt::format("logged at frame {}: {}", frames, error));
    }
}

void HeadlessGame::FrameUntil(const std::function<bool()>& condition, int budget,
                              std::string_view what) {
    // The condition is tested before the first frame and once more after the last, so it may hold
    // at once or after exactly `budget` frames.
    for (int frame = 0; !condition(); ++frame) {
        if (frame == budget)
            throw GameFault(fmt::format("{} did not happen within {} frames (at frame {}, on page "
                                        "\"{}\")",
                                        what, budget, frames, CurrentPage()));
        Frame();
    }
}

void HeadlessGame::Launch() {
    FrameUntil([] { return Meta::Launcher::IsLaunched() == 1 && PagesAreStill(); }, 600,
               "the launch");
}

std::string HeadlessGame::CurrentPage() {
    const auto page = Page::GetCurrent();
    return page ? page->ID() : std::string();
}

bool HeadlessGame::PagesAreStill() {
    return !Page::IsAnimating();
}

void HeadlessGame::WaitForPage(std::string_view id, int budget) {
    FrameUntil([id] { return CurrentPage() == id && PagesAreStill(); }, budget,
               fmt::format("page \"{}\"", id));
}

void HeadlessGame::Tap(const SceneObject& object) {
    Tap(Play::OnScreen(object));
}

void HeadlessGame::Tap(Vector2 point) {
    Finger().Tap(point, 2);
}

Play::Finger HeadlessGame::Finger() {
    // The finger lets time pass through Frame, so an error logged during a touch is raised from
    // that touch.
    return {*platform, [this](int count) { Frame(count); }};
}

} // namespace KMatchThree::Playtest
