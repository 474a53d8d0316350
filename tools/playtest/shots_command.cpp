/*
 * Takes pictures of the game's pages by playing short tours, each in a headless game of its own,
 * for every size and language of the command. RunShots first learns the level count and the page
 * IDs from a separate game, and JobsOf turns the command and that count into a list of jobs.
 * RunJobs then gives each job to a Photographer, which walks the pages through Road, plays through
 * LevelRun where a win or a loss is wanted, and writes PNG files. A failed tour comes back as an
 * outcome and is counted, while a failure to read the facts throws before any tour starts.
 */
#include "tools/playtest/shots_command.h"

#include "engine/image/image.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/display_elements.h"
#include "framework/pages/page.h"
#include "game/board/field.h"
#include "game/gameplay/level_gameplay.h"
#include "game/meta/initial_point.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/level_run.h"
#include "tools/playtest/mode_bots.h"
#include "tools/playtest/road.h"
#include "tools/playtest/workers.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace KMatchThree::Playtest {
namespace {

// What one job pictures.
enum class Tour {
    // The title and the map.
    Pages,
    // A level's card and start; for the first level also the loading screen and the pause card.
    Start,
    // The first level won.
    Win,
    // The first level lost.
    Loss,
};

// One tour at one size and in one language. Run looks at isFirst within the Start tour alone,
// where it adds the pictures that are needed once and not for each level: loading, boosters, pause
// and the level's settings.
struct ShotJob {
    ScreenSize size;
    std::string language;
    Tour tour = Tour::Start;
    // 0 for the level file.
    int level = 0;
    bool isFirst = false;
};

// Any name but "German" gives English.
SystemLanguage LanguageOf(const std::string& name) {
    return name == "German" ? SystemLanguage::German : SystemLanguage::English;
}

class Photographer {
public:
    // A size and language share one folder, such as "1080x1920-German". Several jobs write into
    // it, and create_directories accepts a folder that is already there.
    Photographer(const ShotsCommand& command, const ShotJob& job)
        : command(command),
          job(job),
          folder(std::filesystem::path(command.folder) /
                 fmt::format("{}x{}-{}", job.size.width, job.size.height, job.language)),
          game({.width = job.size.width,
                .height = job.size.height,
                .draw = true,
                .language = LanguageOf(job.language)}),
          road(game) {
        std::filesystem::create_directories(folder);
    }

    // Waits for the page to stand still with no flight or star on its way, and writes it.
    void Shoot(const std::string& page, const std::string& name) {
        game.FrameUntil(
            [&page] {
                return HeadlessGame::CurrentPage() == page && HeadlessGame::PagesAreStill() &&
                       !Page::HasActiveAnimations();
            },
            1200, fmt::format("page \"{}\"", page));
        // Stars and counters land a moment after their page.
        game.Frame(60);
        Write(name);
    }

    // Pictures the current frame without waiting. Shoot comes here once its page has settled; the
    // loading screen and the settings drawer come here after waits of their own.
    void Write(const std::string& name) {
        const std::string bytes = game.Capture().EncodePng();
        std::ofstream file(folder / (name + ".png"), std::ios::binary);
        // The flush brings a write error out before the test. Without it the last bytes would go
        // out in the stream's destructor, which reports nothing.
        if (!(file << bytes << std::flush))
            throw GameFault(fmt::format("{}: cannot be written", (folder / name).string()));
    }

    // The settings drawer, from the current page's settings button where it has one.
    void ShootSettings(const std::string& name) {
        // A page without a usable settings button is no fault; it simply gets no such picture.
        if (!road.ShowsButton("Bind.Settings"))
            return;
        road.TapButton("Bind.Settings");
        road.WaitForHost("Sidebar", "Pages/Settings/title");
        game.Frame(30);
        Write(name);
        // Closed by its title's button, as a player leaves it.
        const auto host = ComposedPages::ComposedPage::ByID("Sidebar");
        game.Tap(
            host->Object().GetComponentInChildren<ComposedPages::ComposedTitle>()->back->Object());
        // The drawer has to be gone before the caller goes on, or it would stand in the next
        // picture or in the way of the next tap.
        game.FrameUntil([&host] { return !host->IsShown() && HeadlessGame::PagesAreStill(); }, 600,
                        "the settings closed");
    }

    // Gives the end of the file names: level 3 makes "Field-3", and the level file, which has
    // level 0, makes "Field-file".
    std::string LevelName() const {
        return job.level > 0 ? std::to_string(job.level) : std::string("file");
    }

    void Run() {
        game.Launch();
        // Road::ReachLevel and Road::SelectLevel read the world's levels and raise a fault while
        // the list is empty, so nothing may start before it is loaded.
        game.FrameUntil(&Meta::InitialPoint::IsLevelsLoaded, 600, "the level list");
        if (job.tour == Tour::Pages) {
            // The page on which the game comes to rest after its launch is taken as the title,
            // whatever its ID is.
            Shoot(HeadlessGame::CurrentPage(), "Title");
            road.OpenMap();
            Shoot("Map", "Map");
            ShootSettings("Settings-Map");
            // The store is shown by a direct call and not by a tap, so this picture does not
            // depend on a button that leads there.
            Page::Get("Store")->Show();
            Shoot("Store", "Store");
            return;
        }
        const bool pictures = job.tour == Tour::Start;
        // This has to come before OpenMap, since the map is made with the progress that it finds.
        // The level file is not on the map and needs no progress.
        if (job.level > 0)
            Road::ReachLevel(job.level);
        road.OpenMap();

        std::shared_ptr<Space> space;
        if (job.level > 0) {
            road.SelectLevel(job.level);
            if (pictures)
                Shoot("LevelSelected", "LevelSelected-" + LevelName());
            // The tap and the wait are made apart, where Road::StartLevel would join them, so that
            // the loading screen can be caught between the two.
            road.TapButton("StartLevel");
            if (pictures && job.isFirst) {
                game.FrameUntil(
                    [] {
                        return HeadlessGame::CurrentPage() == "Loading" &&
                               HeadlessGame::PagesAreStill();
                    },
                    600, "page \"Loading\"");
                Write("Loading");
            }
            space = road.WaitForLevelSpace();
        } else {
            space = road.StartLevelFile(command.levelFile);
        }
        // The callback pictures the choice of boosters while it stands. When the level has no such
        // choice, the callback is not called and that picture is not made.
        road.PassBoosters([&] {
            if (pictures && job.isFirst)
                Shoot("Boosters", "Boosters");
        });
        LevelRun run(space);
        WaitForTurn(run);
        if (job.tour == Tour::Start) {
            Shoot("Field", "Field-" + LevelName());
            if (job.isFirst) {
                road.TapButton("Bind.Pause");
                Shoot("Pause", "Pause");
                ShootSettings("Settings-Level");
            }
        } else if (job.tour == Tour::Win) {
            Win(run);
        } else {
            Lose(run);
        }
    }

private:
    void WaitForTurn(LevelRun& run) {
        // The page "Field" can stand while the board is not ready for a move, so the run is asked
        // as well. Win and Lose both move at once after this.
        game.FrameUntil(
            [&run] {
                return HeadlessGame::CurrentPage() == "Field" && HeadlessGame::PagesAreStill() &&
                       run.IsWaitingForMove();
            },
            3600, "the first turn");
    }

    // Plays the greedy bot's moves; the last move that the level allows wins it whatever the
    // goals say, so that the win shows what a played level shows.
    void Win(LevelRun& run) {
        ModeBots bots(BotKind::Greedy, 1);
        for (int moves = 0; !run.AreGoalsReached(); ++moves) {
            // The test comes before the move, so 200 moves are played in full and the fault comes
            // in place of a 201st.
            if (moves == 200)
                throw GameFault("200 moves did not win the level");
            // The state is set before the last move is played, so that the level ends as won after
            // it. When the bot reaches the goals earlier, the loop ends without this.
            if (run.MovesLeft() == 1)
                run.Board()->Gameplay()->SetState(LevelGameplay::State::GoalsComplete, true);
            if (!bots.Move(run, game.Finger()))
                throw GameFault("the board has no move");
            // The winning move need not be followed by another turn, so either state ends the
            // wait.
            game.FrameUntil([&run] { return run.AreGoalsReached() || run.IsWaitingForMove(); },
                            7200, "the next turn");
        }
        // The two pages follow each other without a tap, so the order of these pictures is the
        // order in which the game shows them.
        Shoot("GoalsAreReached", "GoalsAreReached-" + LevelName());
        Shoot("LevelComplete", "LevelComplete-" + LevelName());
    }

    // Leaves one move, and plays the swap that matches the least, or any move of another mode.
    void Lose(LevelRun& run) {
        // Limits of other kinds are left as they are. The field is written directly, so the
        // counters are refreshed by hand.
        for (const auto& limitation : run.Limitations())
            if (const auto moves = std::dynamic_pointer_cast<LevelMovements>(limitation)) {
                moves->movesLeft = 1;
                moves->UpdateCounters();
            }
        // Gameplay() is null for a mode without swaps, and the random bot then makes the move.
        // With swaps, the list must not be empty, since min_element would give its end and that
        // cannot be read. Potentials of 5, 3 and 8 pick the 3, the move least likely to reach the
        // goals.
        if (const auto swaps = run.Gameplay()) {
            auto moves = swaps->FindMoves().ToList();
            if (moves.empty())
                throw GameFault("the board has no move");
            run.Swipe(*std::ranges::min_element(moves, {}, &MatchThreeGameplay::Move::potencial),
                      game.Finger());
        } else if (!ModeBots(BotKind::Random, 1).Move(run, game.Finger())) {
            throw GameFault("the board has no move");
        }
        Shoot("LevelFailed", "LevelFailed-" + LevelName());
    }

    // The command is held by reference and has to outlive this object. Members are made in the
    // order in which they stand here, so the game exists before the road that refers to it, and
    // outlives it.
    const ShotsCommand& command;
    ShotJob job;
    std::filesystem::path folder;
    HeadlessGame game;
    Road road;
};

// Names the job in a fault's line. A Pages job carries level 0, which `level` would call "the
// level file", so its case has a text of its own.
std::string WhatOf(const ShotJob& job) {
    const std::string level = job.level > 0 ? fmt::format("level {}", job.level) : "the level file";
    switch (job.tour) {
    case Tour::Pages: return "the title, the map and the store";
    case Tour::Start: return level;
    case Tour::Win: return level + " won";
    case Tour::Loss: return level + " lost";
    }
    return level;
}

// A level file takes the place of any range and becomes level 0. Each size and language gets one
// Pages job, a Start job for each level, and a win and a loss of the first level. Levels 1 to 3
// make 1 + 3 + 2 = 6 jobs, so two sizes in two languages make 24. An empty range leaves the Pages
// job alone, and front() is not touched.
std::vector<ShotJob> JobsOf(const ShotsCommand& command, int levelCount) {
    std::vector<int> levels;
    if (!command.levelFile.empty())
        levels = {0};
    else
        for (int order = command.levels ? command.levels->first : 1;
             order <= (command.levels ? command.levels->last : levelCount); ++order)
            levels.push_back(order);
    std::vector<ShotJob> jobs;
    for (const ScreenSize& size : command.sizes)
        for (const std::string& language : command.languages) {
            jobs.push_back({size, language, Tour::Pages, 0, true});
            for (const int level : levels)
                jobs.push_back({size, language, Tour::Start, level, level == levels.front()});
            if (!levels.empty()) {
                jobs.push_back({size, language, Tour::Win, levels.front(), true});
                jobs.push_back({size, language, Tour::Loss, levels.front(), true});
            }
        }
    return jobs;
}

// The pages that the tours picture.
constexpr std::string_view pictured[] = {
    "Title",           "Map",           "LevelSelected", "Loading", "Boosters", "Field", "Pause",
    "GoalsAreReached", "LevelComplete", "LevelFailed",   "Store"};

// What the tours depend on, from a game of its own.
struct GameFacts {
    int levels = 0;
    std::vector<std::string> pages;
};

// A job hands back a single string, so the facts travel as words: the level count first, then the
// page IDs, as in "40 Title Map Store". The reader splits at white space, so an ID must not
// contain any.
GameFacts ReadFacts() {
    GameFacts facts;
    RunJobs(
        1, 1, std::chrono::seconds(120),
        [](int) {
            HeadlessGame game({});
            game.Launch();
            game.FrameUntil(&Meta::InitialPoint::IsLevelsLoaded, 600, "the level list");
            const auto& worlds = LevelWorld::All();
            std::string facts = std::to_string(worlds.empty() ? 0 : worlds.front()->levels.size());
            for (const auto& page : Page::GetStorage().Items())
                facts += ' ' + page->ID();
            return facts;
        },
        [&facts](int, JobOutcome outcome) {
            // Without the facts there is no list of jobs, so this ends the command and is not
            // counted as one fault among others.
            if (!outcome.failure.empty())
                throw GameFault("the game could not be read: " + outcome.failure);
            std::istringstream words(outcome.output);
            words >> facts.levels;
            for (std::string page; words >> page;)
                facts.pages.push_back(page);
        });
    return facts;
}

} // namespace

int RunShots(const ShotsCommand& command, std::FILE* err) {
    const GameFacts facts = ReadFacts();
    const std::vector<ShotJob> jobs = JobsOf(command, facts.levels);
    // Unpictured pages and failed tours go into the same count: two such pages and one failed tour
    // make 3 faults, and one fault is enough for exit status 1.
    int faults = 0;
    // A page that no tour reaches would go unseen.
    for (const std::string& page : facts.pages)
        if (std::ranges::find(pictured, page) == std::end(pictured)) {
            ++faults;
            fmt::print(err, "page \"{}\" is in no tour of the pictures\n", page);
        }
    RunJobs(
        static_cast<int>(jobs.size()), command.jobs, std::chrono::seconds(command.timeout),
        [&](int index) {
            // The Photographer, with its game, lives just as long as the job. The pictures go to
            // files, so the string returned is empty and the outcome is judged by its failure text
            // alone.
            Photographer(command, jobs[static_cast<std::size_t>(index)]).Run();
            return std::string();
        },
        [&](int index, JobOutcome outcome) {
            if (outcome.failure.empty())
                return;
            const ShotJob& job = jobs[static_cast<std::size_t>(index)];
            ++faults;
            fmt::print(err, "{}x{} {}, {}: {}\n", job.size.width, job.size.height, job.language,
                       WhatOf(job), outcome.failure);
        });
    if (faults > 0)
        fmt::print(err, "{} faults in {} tours\n", faults, jobs.size());
    return faults > 0 ? 1 : 0;
}

} // namespace KMatchThree::Playtest
