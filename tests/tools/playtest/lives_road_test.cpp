/*
 * Plays the game without a screen, from the map into levels and back, and checks what happens to
 * the player's lives and settings on the way. A test hands one or more sessions to PlayInTurn; a
 * session taps its way through the pages, gathers what it sees in one string and returns it, and
 * the test compares that string. Sessions of one test share a folder of saved files, so a later
 * one finds what an earlier one left. The helpers wait for a page to be ready before the next tap,
 * and their order follows the order of the pages.
 */
#include "engine/audio/audio.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/temporary_folder.h"
#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/features/life_system.h"
#include "framework/localization/localization.h"
#include "framework/sound/sound_controller.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/scripts/level_limitation.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/level_run.h"
#include "tools/playtest/mode_bots.h"
#include "tools/playtest/road.h"
#include "tools/playtest/workers.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace KMatchThree::Playtest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A game of the shipped data, played in a process of its own, and what it tells of itself.
using Session = std::function<std::string(HeadlessGame& game, Road& road)>;

// Plays the sessions one after the other, each a start of the game on the same player's files.
// A session that fails gives its failure in place of what it would have told.
std::vector<std::string> PlayInTurn(const std::string& home, std::vector<Session> sessions,
                                    HeadlessGame::Options options = {}) {
    // Sized beforehand, because the outcomes are stored by the number of their job.
    std::vector<std::string> told(sessions.size());
    options.userFolder = home;
    // One job at a time, since the sessions use the same saved files and a later one depends on
    // what an earlier one wrote. Each may take up to 600 seconds.
    RunJobs(
        static_cast<int>(sessions.size()), 1, std::chrono::seconds(600),
        [&](int job) {
            // The game is made inside the job, so nothing of it is shared with the test. What a
            // session learns comes back only through the string it returns.
            HeadlessGame game(options);
            Road road(game);
            game.Launch();
            return sessions[job](game, road);
        },
        [&](int job, JobOutcome outcome) {
            // A failure takes the place of the facts, so the comparison in the test fails and
            // prints the reason.
            told[job] = outcome.failure.empty() ? outcome.output : "failed: " + outcome.failure;
        });
    return told;
}

// Throws instead of giving null, so callers can use the life system and its data without a check.
// It is fetched anew on each call.
std::shared_ptr<LifeSystem> Lives() {
    const auto lives = Integration::Get<LifeSystem>();
    if (!lives || !lives->data)
        throw GameFault("the game has no life system");
    return lives;
}

// "4" or, with a life held by a running level, "4 locked".
std::string LivesNow() {
    // The count still includes the life that a running level holds: a player with five lives reads
    // "5 locked" during a level and "4" once it is lost.
    const auto& data = *Lives()->data;
    return data.lifeLock ? fmt::format("{} locked", data.count) : std::to_string(data.count);
}

void WaitForTurn(HeadlessGame& game, LevelRun& run) {
    game.FrameUntil(
        [&run] {
            // Three things have to hold together: the field is the current page, no page is still
            // moving, and the board waits for a move. A swipe made earlier might meet a page or a
            // board that is not ready for it.
            return HeadlessGame::CurrentPage() == "Field" && HeadlessGame::PagesAreStill() &&
                   run.IsWaitingForMove();
        },
        3600, "the first turn");
}

// Taps level 1 on the map and its "StartLevel", and waits for the first turn.
std::shared_ptr<Space> EnterLevel(HeadlessGame& game, Road& road) {
    road.SelectLevel(1);
    const auto space = road.StartLevel();
    // This run serves for the wait only. The caller gets the space and can make a run of its own
    // from it.
    LevelRun run(space);
    WaitForTurn(game, run);
    return space;
}

void WaitForMap(HeadlessGame& game) {
    game.FrameUntil(
        [] {
            // The name of the page is not enough: the level's space must be gone and the map's
            // enabled as well. The map is tested for null before it is asked.
            const auto map = Road::MapSpace();
            return !Road::LevelSpace() && map && map->IsEnabled() &&
                   HeadlessGame::CurrentPage() == "Map" && HeadlessGame::PagesAreStill();
        },
        1200, "page \"Map\" with the level gone");
}

// Plays the level's last move, one that matches little, and waits for the loss's card.
void LoseLevel(HeadlessGame& game, const std::shared_ptr<Space>& space) {
    LevelRun run(space);
    // Only a limit on moves is changed; other kinds of limitation stay as they are. The counters
    // are refreshed by hand because the number is written straight into the field.
    for (const auto& limitation : run.Limitations())
        if (const auto moves = std::dynamic_pointer_cast<LevelMovements>(limitation)) {
            moves->movesLeft = 1;
            moves->UpdateCounters();
        }
    auto moves = run.Gameplay()->FindMoves().ToList();
    // Has to come before the search below, which would give the end of an empty list and so
    // nothing to dereference.
    if (moves.empty())
        throw GameFault("the board has no move");
    // Takes the move with the smallest potencial. With one move left, this swipe is the last, and
    // the loss follows once the board has settled.
    run.Swipe(*std::ranges::min_element(moves, {}, &MatchThreeGameplay::Move::potencial),
              game.Finger());
    game.WaitForPage("LevelFailed", 3600);
}

// From the level's pause card, "Leave level"; the lose-life pop-up answered with "resume", then
// with its button that gives the life up.
void AskToLeave(HeadlessGame& game, Road& road) {
    // Stops with the question still open. The caller answers it, with "resume" to stay or "close"
    // to give the life up.
    road.TapButton("Bind.Pause");
    game.WaitForPage("Pause");
    road.TapButton("Bind.Close");
    road.WaitForHost("Popup", "Popups/LoseLife/title");
}

// What the no-life pop-up's timer shows.
std::string NoLifeTimer() {
    // The pop-up must be showing already, since its page is used without a check. The timer is
    // recognised by the <mspace tag in its text, and the first label that has one is returned.
    const auto host = ComposedPages::ComposedPage::ByID("Popup");
    for (const auto& label : host->Object().GetComponentsInChildren<Label>())
        if (label->Text().find("<mspace") != std::string::npos)
            return label->Text();
    return "no timer";
}

TEST(LivesRoad, FiveLossesLeaveNoLifeTillTheClockBringsThemBack) {
    const TemporaryFolder home;
    const auto told =
        PlayInTurn(home.Path(), {[](HeadlessGame& game, Road& road) {
                       std::string facts;
                       road.OpenMap();
                       // Each fact is added to the string as it happens, so the expected text at
                       // the end reads as the course of the session.
                       facts += "new " + LivesNow();

                       // A loss at full lives starts the recovery of one life.
                       LoseLevel(game, EnterLevel(game, road));
                       facts += ", lost " + LivesNow();
                       road.TapButton("Bind.Close");
                       WaitForMap(game);
                       auto& clock = game.Platform().Clocks();
                       // One second more than the twenty minutes a life takes. The frames after it
                       // give the game the time to notice the new hour and add the life.
                       clock.SetNow(clock.UtcNow() + TimeSpan::FromSeconds(20 * 60 + 1));
                       game.Frame(120);
                       facts += ", 20 min later " + LivesNow();

                       // Five rounds, each costing one life, bring the count from 5 to 0. Leaving
                       // is quicker than losing, as no move has to be played.
                       for (int leave = 0; leave < 5; ++leave) {
                           EnterLevel(game, road);
                           AskToLeave(game, road);
                           road.TapHostButton("Popup", "Popups/LoseLife/close");
                           WaitForMap(game);
                       }
                       facts += ", five left " + LivesNow();

                       // Taps the way in by itself, because EnterLevel would wait for a first turn
                       // that does not come without a life.
                       road.SelectLevel(1);
                       road.TapButton("StartLevel");
                       road.WaitForHost("Popup", "Popups/NoLife/title");
                       // The two readings are 150 frames apart, so a timer that runs must show
                       // another text by then.
                       const std::string first = NoLifeTimer();
                       game.Frame(150);
                       facts += first != NoLifeTimer() ? ", the timer ticks"
                                                       : ", the timer stands at " + first;
                       // Says nothing when all is well. A level that did start would add words
                       // that the expected text does not have.
                       facts += Road::LevelSpace() ? ", a level started" : "";

                       // Two periods and a half: two lives, and the half carries over to the third.
                       clock.SetNow(clock.UtcNow() + TimeSpan::FromSeconds(50 * 60));
                       game.Frame(120);
                       facts += ", 50 min later " + LivesNow();
                       return facts;
                   }});
    EXPECT_THAT(told, ElementsAre("new 5, lost 4, 20 min later 5, five left 0, the timer ticks, "
                                  "50 min later 2"));
}

TEST(LivesRoad, LeavingCostsALifeAndResumingNone) {
    const TemporaryFolder home;
    const auto told = PlayInTurn(home.Path(), {[](HeadlessGame& game, Road& road) {
                                     road.OpenMap();
                                     EnterLevel(game, road);
                                     // The life is locked as soon as the level runs, but not yet
                                     // taken off: the count is still the full 5.
                                     std::string facts = "playing " + LivesNow();
                                     AskToLeave(game, road);
                                     road.TapHostButton("Popup", "Popups/LoseLife/resume");
                                     game.WaitForPage("Pause");
                                     facts +=
                                         fmt::format(", resumed {}{}", LivesNow(),
                                                     Road::LevelSpace() ? " in the level" : "");
                                     // Closing the pause card a second time brings the question
                                     // back, so an earlier "resume" does not count as an answer
                                     // for good. This time the life is given up, and both the lock
                                     // and one life are gone: "4".
                                     road.TapButton("Bind.Close");
                                     road.WaitForHost("Popup", "Popups/LoseLife/title");
                                     road.TapHostButton("Popup", "Popups/LoseLife/close");
                                     WaitForMap(game);
                                     return facts + ", left " + LivesNow();
                                 }});
    EXPECT_THAT(told, ElementsAre("playing 5 locked, resumed 5 locked in the level, left 4"));
}

// The level ends while the question stands: the board's last move is still settling when the
// player asks to leave.
TEST(LivesRoad, ALevelThatEndsBehindTheQuestionStillLeavesOnlyOnItsAcceptButton) {
    const TemporaryFolder home;
    const auto told = PlayInTurn(
        home.Path(), {[](HeadlessGame& game, Road& road) {
            road.OpenMap();
            const auto space = EnterLevel(game, road);
            AskToLeave(game, road);
            // The level is lost behind the pop-up, which burns the life that it asks about.
            const auto gameplay = LevelRun(space).Board()->Gameplay();
            // Makes the loss directly as the next task of the gameplay, without a move, so that it
            // comes while the pop-up is open.
            gameplay->NextTask<LevelFailedTask>();
            // The lock going away is the sign that the loss has been dealt with and the life is
            // spent. Reading the count earlier could still show the old state.
            game.FrameUntil([] { return !Lives()->data->lifeLock; }, 600, "the loss");
            std::string facts = "lost behind it " + LivesNow();
            road.TapHostButton("Popup", "Popups/LoseLife/resume");
            game.Frame(120);
            facts += Road::LevelSpace() ? ", resumed in the level" : ", resumed out of the level";

            // Without the pop-up now, a restart does not ask.
            road.TapButton("Bind.Restart");
            // Between the two runs there may be no level at all, so that is tested first. The old
            // space is kept alive by the variable here, so the new one cannot have the same
            // address and the comparison is reliable.
            game.FrameUntil([&space] { return Road::LevelSpace() && Road::LevelSpace() != space; },
                            1200, "the new run");
            road.WaitForLevelSpace();
            // The loss took one life, from 5 to 4, and the restart takes no second one. It only
            // locks one of the four for the new run.
            return facts + ", restarted " + LivesNow();
        }});
    EXPECT_THAT(told, ElementsAre("lost behind it 4, resumed in the level, restarted 4 locked"));
}

TEST(LivesRoad, ARestartWithoutLivesEndsOnTheMapUnderTheNoLifePopup) {
    const TemporaryFolder home;
    const auto told = PlayInTurn(
        home.Path(), {[](HeadlessGame& game, Road& road) {
            road.OpenMap();
            // Set before the level starts, so the run holds the last life and giving it up leaves
            // none.
            Lives()->data->count = 1;
            EnterLevel(game, road);
            road.TapButton("Bind.Pause");
            game.WaitForPage("Pause");
            road.TapButton("Bind.Restart");
            road.WaitForHost("Popup", "Popups/LoseLife/title");
            road.TapHostButton("Popup", "Popups/LoseLife/close");
            // The restart is accepted and takes the count from 1 to 0. With no life for a new run,
            // the second pop-up follows in place of a level.
            road.WaitForHost("Popup", "Popups/NoLife/title");
            WaitForMap(game);
            return fmt::format("{} on page {}{}, map {}", LivesNow(), HeadlessGame::CurrentPage(),
                               Road::LevelSpace() ? " with a level" : "",
                               Road::MapSpace()->IsEnabled() ? "enabled" : "disabled");
        }});
    EXPECT_THAT(told, ElementsAre("0 on page Map, map enabled"));
}

// The slider's knob, dragged a third of its track to the left.
void DragDown(HeadlessGame& game, const ComposedPages::ComposedSlider& slider) {
    // The knob is looked up just before the drag, so the movement starts wherever the slider
    // stands at that moment.
    const Vector2 knob = Play::OnScreen(*slider.Object().Find("Slider/Travel/Knob"));
    game.Finger().DragAlong({knob, knob - Vector2(150, 0)}, 8);
}

// Reads the bytes as they are, with no change of line ends. A file that cannot be opened gives an
// empty text.
std::string ReadFile(const std::filesystem::path& path) {
    return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

TEST(LivesRoad, TheSettingsPageChangesLanguageAndVolumesAtOnceAndKeepsThem) {
    const TemporaryFolder home;
    // Two sessions on one folder: the first changes the settings, and the second starts the game
    // again and tells what it finds.
    const auto told = PlayInTurn(
        home.Path(),
        {[](HeadlessGame& game, Road& road) {
             road.OpenMap();
             EnterLevel(game, road);
             road.TapButton("Bind.Pause");
             game.WaitForPage("Pause");
             road.TapButton("Bind.Settings");
             road.WaitForHost("Sidebar", "Pages/Settings/title");
             std::string facts = Road::HostShows("Sidebar", "Pages/Settings/restart") &&
                                         Road::HostShows("Sidebar", "Pages/Settings/close")
                                     ? "in a level: restart, leave"
                                     : "in a level: no way out";
             // Both volumes must turn out lower after the drags, so the page has to have exactly
             // two sliders. Another number ends the session with a fault that names it.
             const auto sliders = ComposedPages::ComposedPage::ByID("Sidebar")
                                      ->Object()
                                      .GetComponentsInChildren<ComposedPages::ComposedSlider>();
             if (sliders.size() != 2)
                 throw GameFault(fmt::format("{} sliders", sliders.size()));
             DragDown(game, *sliders[0]);
             DragDown(game, *sliders[1]);
             facts += fmt::format(", music {}, sounds {}", SoundController::MusicVolume() < 0.9f,
                                  Audio::EffectVolume() < 0.9f);

             // The arrow beside the language shows the next one, German, and the page speaks it.
             const auto selector =
                 ComposedPages::ComposedPage::ByID("Sidebar")
                     ->Object()
                     .GetComponentInChildren<ComposedPages::ComposedValueSelector>();
             game.Tap(selector->rightButton->Object());
             // The new language may take some frames to arrive. The page is waited for again after
             // it, before the title is read.
             game.FrameUntil([] { return Localization::GetLanguage() == Language::German; }, 600,
                             "German");
             road.WaitForHost("Sidebar", "Pages/Settings/title");
             facts += ", title " + Localization::Translate("Pages/Settings/title");
             game.Frame(60);
             // The volumes are the last words of the string, right after the title, where the
             // comparison below cuts them out. Both sessions print two decimals, so that the texts
             // can be compared.
             return facts + fmt::format(" {:.2f} {:.2f}", SoundController::MusicVolume(),
                                        Audio::EffectVolume());
         },
         [](HeadlessGame&, Road& road) {
             road.OpenMap();
             return fmt::format("again {} {:.2f} {:.2f}", NameOf(Localization::GetLanguage()),
                                SoundController::MusicVolume(), Audio::EffectVolume());
         }});
    // Asserted, because both entries are read by index below.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_THAT(told[0],
                testing::StartsWith("in a level: restart, leave, music true, sounds true, title "
                                    "Einstellungen "));
    // The same volumes come back after the restart.
    EXPECT_EQ("again German " + told[0].substr(told[0].rfind("Einstellungen ") + 14), told[1]);

    // The player's two saved files must not show their contents as plain text: no brace, and
    // neither of the names "Volume" and "count".
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path())) {
        const std::string name = entry.path().filename().string();
        if (name != "Player.ks" && name != "GameSettings.ks")
            continue;
        ++files;
        const std::string text = ReadFile(entry.path());
        EXPECT_THAT(text, Not(HasSubstr("{"))) << name;
        EXPECT_THAT(text, Not(HasSubstr("Volume"))) << name;
        EXPECT_THAT(text, Not(HasSubstr("count"))) << name;
    }
    // Makes sure that both files were found; in a folder with neither of them the loop would have
    // checked nothing.
    EXPECT_EQ(files, 2);
}

} // namespace
} // namespace KMatchThree::Playtest
