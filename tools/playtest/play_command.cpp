/*
 * Plays every level of the command with a row of seeds and sums the outcomes per level. A job's
 * index alone determines its level and seed, so the callback for finished jobs can rebuild the
 * order and find the tally. Each result passes from job to callback as encoded text.
 */
#include "tools/playtest/play_command.h"

#include "tools/playtest/game_result.h"
#include "tools/playtest/play_game.h"
#include "tools/playtest/workers.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace KMatchThree::Playtest {
namespace {

// The games of one level, as they come in.
struct LevelTally {
    int ended = 0;
    int wins = 0;
    // Stars and moves left are summed over won games only, so their means divide by wins and not
    // by games.
    int stars = 0;
    int threeStars = 0;
    int movesLeft = 0;
};

// A level without a win has nothing to average and shows a dash, which also avoids dividing by
// zero.
std::string Mean(int sum, int count) {
    return count == 0 ? std::string("-") : fmt::format("{:.2f}", static_cast<double>(sum) / count);
}

} // namespace

int RunPlay(const PlayCommand& command, std::FILE* out, std::FILE* err) {
    const bool fromFile = !command.levelFile.empty();
    // Both ends of the range count: levels 3 to 5 are three levels.
    const int levels = fromFile ? 1 : command.levels.last - command.levels.first + 1;
    const int count = levels * command.games;
    // Jobs run level by level. With first level 3, 10 games and seed 1, job 24 plays level 3 + 2 =
    // 5 with seed 1 + 4 = 5, so each level meets the same seeds. Level 0 tells PlayGame to use the
    // file.
    const auto orderOf = [&](int job) {
        return GameOrder{.level = fromFile ? 0 : command.levels.first + job / command.games,
                         .levelFile = command.levelFile,
                         .seed = command.seed + job % command.games,
                         .bot = command.bot};
    };
    const std::string fileName = std::filesystem::path(command.levelFile).filename().string();
    const auto nameOf = [&](int level) { return fromFile ? fileName : fmt::format("{}", level); };

    std::vector<LevelTally> tallies(static_cast<std::size_t>(levels));
    int printed = 0;
    int ended = 0;
    int faults = 0;
    // Progress and its control sequences appear only on a terminal, which keeps them out of
    // redirected output.
    const bool showsProgress = isatty(fileno(err)) != 0;
    // Rows and faults write over the line of progress.
    const std::string_view clear = showsProgress ? "\r\x1b[K" : "";
    fmt::print(out, "{:>10} {:>7} {:>6} {:>8} {:>11}\n", "level", "wins", "stars", "3 stars",
               "moves left");
    std::fflush(out);

    const auto job = [&](int index) { return PlayGame(orderOf(index)).Encode(); };
    const auto done = [&](int index, JobOutcome outcome) {
        const GameOrder order = orderOf(index);
        LevelTally& tally = tallies[static_cast<std::size_t>(index / command.games)];
        // A faulty game counts as ended too; otherwise its level's row, and all rows after it,
        // would never be printed.
        ++tally.ended;
        ++ended;
        const auto result = GameResult::Decode(outcome.output);
        // Output that does not decode is a fault even when the worker reported no failure.
        if (!outcome.failure.empty() || !result) {
            ++faults;
            fmt::print(err, "{}level {}, seed {}: {}\n", clear, nameOf(order.level), order.seed,
                       outcome.failure.empty() ? "no result" : outcome.failure);
        } else if (result->won) {
            ++tally.wins;
            tally.stars += result->stars;
            tally.threeStars += result->stars >= 3 ? 1 : 0;
            tally.movesLeft += result->movesLeft;
        }
        // Rows go out in order, as soon as a level and those before it are through.
        while (printed < levels &&
               tallies[static_cast<std::size_t>(printed)].ended == command.games) {
            const LevelTally& row = tallies[static_cast<std::size_t>(printed)];
            fmt::print(out, "{}{:>10} {:>7} {:>6} {:>8} {:>11}\n", clear,
                       nameOf(command.levels.first + printed),
                       fmt::format("{}/{}", row.wins, command.games), Mean(row.stars, row.wins),
                       fmt::format("{}/{}", row.threeStars, row.wins),
                       Mean(row.movesLeft, row.wins));
            ++printed;
        }
        // Rows are flushed before the progress line is drawn, so that on a shared terminal they
        // appear above it.
        std::fflush(out);
        if (showsProgress)
            fmt::print(err, "{}{} of {} games", clear, ended, count);
        std::fflush(err);
    };
    RunJobs(count, command.jobs, std::chrono::seconds(command.timeout), job, done);
    fmt::print(err, "{}", clear);
    if (faults > 0)
        fmt::print(err, "{} of {} games failed\n", faults, count);
    // Lost games leave the status at 0; only faults change it.
    return faults > 0 ? 1 : 0;
}

} // namespace KMatchThree::Playtest
