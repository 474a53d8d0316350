/*
 * Measures how hard the levels are by having two bots play each one many times, and writes the win
 * rates as a Markdown table and an SVG chart. RunTable reads the level orders from a new game and
 * numbers all the games as one flat range of jobs, from which orderOf works out the level, the
 * seed and the bot. Each outcome is added to the Tally of its level and bot, and TableOf and
 * ChartOf read the rows once all the games are over. A failed game stays in the number of games
 * played, so it counts as not won, and it makes the exit status 1.
 */
#include "tools/playtest/table_command.h"

#include "game/meta/initial_point.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/playtest/game_result.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/play_game.h"
#include "tools/playtest/workers.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace KMatchThree::Playtest {
namespace {

// The position in this array is the bot's index everywhere below: in Row::of, in TableOf's greedy
// and random columns, and in the chart's colours and names. A change of order or length has to be
// made in all of them, and in botCount.
constexpr BotKind bots[] = {BotKind::Greedy, BotKind::Random};
constexpr int botCount = 2;
// The map's locations hold ten levels each.
constexpr int bandLength = 10;

// The games of one level and one bot.
struct Tally {
    int ended = 0;
    int wins = 0;
    // Counts won games only, so it is shown as a share of the wins and not of the games.
    int threeStars = 0;
    // A sum over the won games, which TableOf divides by the wins to get the mean.
    int movesLeft = 0;
    int faults = 0;
};

// The mode is not known before a game has been played: it comes with the results, and stays empty
// when no game of the level tells one.
struct Row {
    int level = 0;
    std::string mode;
    Tally of[botCount];
};

// The factor 100.0 turns the sum into floating point before the division, so 3 of 8 gives 37.5. An
// empty whole gives 0, which the chart can still draw.
double Share(int part, int whole) {
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

// The levels that the world holds, as a new game reads them.
std::vector<int> ShippedOrders(std::chrono::seconds timeout) {
    // A job hands back a single string, so the orders come as "1 2 3 " and are read back as
    // numbers. The failure is kept and thrown once RunJobs has returned. A game without worlds
    // gives an empty list, which RunTable reports.
    std::string told;
    std::string failure;
    RunJobs(
        1, 1, timeout,
        [](int) {
            HeadlessGame game({});
            game.Launch();
            game.FrameUntil(&Meta::InitialPoint::IsLevelsLoaded, 600, "the level list");
            std::string orders;
            if (!LevelWorld::All().empty())
                for (const auto& level : LevelWorld::All().front()->levels)
                    orders += fmt::format("{} ", level->order);
            return orders;
        },
        [&](int, JobOutcome outcome) {
            told = std::move(outcome.output);
            failure = std::move(outcome.failure);
        });
    if (!failure.empty())
        throw GameFault(fmt::format("the level list: {}", failure));
    std::vector<int> orders;
    std::istringstream words(told);
    for (int order = 0; words >> order;)
        orders.push_back(order);
    // ChartOf takes the first and last rows as the ends of its axis, so the orders have to be
    // ascending.
    std::ranges::sort(orders);
    return orders;
}

// A dash stands for a share of nothing, to keep it apart from a true 0%. Otherwise the share is
// rounded to a whole number: 2 of 3 gives "67%".
std::string Percent(int part, int whole) {
    return whole == 0 ? std::string("-") : fmt::format("{:.0f}%", Share(part, whole));
}

// The literal is a format string: {0} is the number of games, {1} the first seed and {2} the last
// one, so 50 games from seed 1 read "seeds 1 to 50". RunTable finds the table by the first "|
// level", so the text above the table must not contain those characters.
std::string TableOf(const std::vector<Row>& rows, const TableCommand& command) {
    std::string text = fmt::format(R"(# Tuning table

Every level played {0} times by the greedy bot and {0} times by the random bot, without boosters,
each game from the title on by a player who has just won the levels before (seeds {1} to {2}).
Written by

    build/release/playtest table --games {0} --seed {1} --out docs --jobs 3

![Win rates by level](pictures/tuning.svg)

How to read it:

- **greedy** is the share of games that the greedy bot won. It plays like a player who keeps an
  eye on the goals, and stands for a careful player: the targets of each location are for it.
- **random** is the share that the random bot won. It takes any move, and stands for a player who
  does not look. A level that it wins about as often as the greedy bot rewards no thought.
- **3 stars** is the share of the greedy bot's wins that earned three stars.
- **moves left** is the mean of the moves that the greedy bot had left when it reached the goals,
  over its wins. Few moves left means a close finish; many, a level with moves to spare.
- In the chart the shaded bands are the map's locations, ten levels each. Each location begins
  with an easier level and ends with a harder one, and the whole trail grows harder by the
  location, so the greedy line falls in waves.

| level | mode | greedy | random | 3 stars | moves left |
|---:|:---|---:|---:|---:|---:|
)",
                                   command.games, command.seed, command.seed + command.games - 1);
    for (const Row& row : rows) {
        const Tally& greedy = row.of[0];
        const Tally& random = row.of[1];
        // The win shares are of all games, the three stars of the greedy wins. With 50 games, 30
        // greedy wins, 12 of them with three stars, and 75 moves left in sum, the cells read 60%,
        // 40% and 2.5. Without a win the last two are dashes.
        text += fmt::format(
            "| {} | {} | {} | {} | {} | {} |\n", row.level, row.mode.empty() ? "-" : row.mode,
            Percent(greedy.wins, command.games), Percent(random.wins, command.games),
            Percent(greedy.threeStars, greedy.wins),
            greedy.wins == 0
                ? std::string("-")
                : fmt::format("{:.1f}", static_cast<double>(greedy.movesLeft) / greedy.wins));
    }
    return text;
}

// Win rates against the levels: a line for each bot over the locations' bands.
std::string ChartOf(const std::vector<Row>& rows, const TableCommand& command) {
    constexpr double left = 70, right = 30, top = 50, bottom = 60, height = 360;
    const double step = 24;
    // The rows must not be empty here; RunTable raises its UsageError before it comes to that.
    const int first = rows.front().level;
    const int last = rows.back().level;
    const double width = step * (last - first + 1);
    // Each level has a slot 24 wide and its point in the middle of it: from level 1 on, level 1
    // lies at 82 and level 11 at 322. SVG counts y downwards, so 100% lies at 50, 50% at 230 and
    // 0% at 410.
    const auto x = [&](double level) { return left + (level - first + 0.5) * step; };
    const auto y = [&](double percent) { return top + height * (1 - percent / 100); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" "
        "viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#fffdf7\"/>\n"
        "<text x=\"{2:.0f}\" y=\"24\" font-size=\"15\" fill=\"#333\">Games won of {3} by level, "
        "without boosters</text>\n",
        left + width + right, top + height + bottom, left, command.games);
    // The locations, every other one shaded, with their levels.
    for (int band = (first - 1) / bandLength; band * bandLength < last; ++band) {
        // A range that starts or ends inside a band cuts it: levels 5 to 23 give 5-10, 11-20 and
        // 21-23. The half steps below widen the shade to whole slots, so neighbouring bands meet
        // without a gap. The label still names the full band, "levels 21-30".
        const int from = std::max(first, band * bandLength + 1);
        const int to = std::min(last, (band + 1) * bandLength);
        const double x0 = x(from) - step / 2;
        const double x1 = x(to) + step / 2;
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.0f}\" width=\"{:.1f}\" height=\"{:.0f}\" "
                           "fill=\"{}\"/>\n",
                           x0, top, x1 - x0, height, band % 2 == 0 ? "#f3ead2" : "#e4eedb");
        // A band cut short at the end keeps its label over the chart, however few its levels.
        const double margin = std::min(40.0, width / 2);
        // clamp needs its lower bound not to exceed the upper one. With a single level the chart
        // is 24 wide, the margin shrinks to 12, and both bounds fall on the middle; a fixed 40
        // would put them in the wrong order.
        const double label = std::clamp((x0 + x1) / 2, left + margin, left + width - margin);
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\" "
                           "fill=\"#776\">levels {}-{}</text>\n",
                           label, top - 6, band * bandLength + 1, (band + 1) * bandLength);
    }
    for (int percent = 0; percent <= 100; percent += 20) {
        svg += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.1f}\" x2=\"{:.0f}\" y2=\"{:.1f}\" "
                           "stroke=\"#ccc\" stroke-width=\"{}\"/>\n",
                           left, y(percent), left + width, y(percent), percent == 0 ? 1.5 : 0.7);
        svg += fmt::format("<text x=\"{:.0f}\" y=\"{:.1f}\" text-anchor=\"end\" "
                           "fill=\"#555\">{}%</text>\n",
                           left - 8, y(percent) + 4, percent);
    }
    // Every fifth level is labelled, and the first one too, so that a range has a number at its
    // left end: levels 7 to 20 show 7, 10, 15 and 20.
    for (const Row& row : rows)
        if (row.level % 5 == 0 || row.level == first)
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\" "
                               "fill=\"#555\">{}</text>\n",
                               x(row.level), top + height + 18, row.level);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\" "
                       "fill=\"#555\">level</text>\n",
                       left + width / 2, top + height + 38);

    constexpr std::string_view colours[] = {"#c0392b", "#2e6da4"};
    constexpr std::string_view names[] = {"greedy bot", "random bot"};
    for (int bot = 0; bot < botCount; ++bot) {
        std::string points;
        // The points are placed by level number and not by row, so an order that is missing from
        // the list leaves its slot empty and the line runs straight across it.
        for (const Row& row : rows)
            points += fmt::format("{:.1f},{:.1f} ", x(row.level),
                                  y(Share(row.of[bot].wins, command.games)));
        svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" "
                           "stroke-width=\"2\"{}/>\n",
                           points, colours[bot], bot == 1 ? " stroke-dasharray=\"5 3\"" : "");
        // The dots are written after the line and so lie on top of it. They also keep a chart of
        // one level readable, where a line of a single point shows nothing.
        for (const Row& row : rows)
            svg +=
                fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"/>\n",
                            x(row.level), y(Share(row.of[bot].wins, command.games)), colours[bot]);
        // The entries stand side by side, at 80 and 210, under the axis title. The second has the
        // same dashes as its line, so the bots can be told apart without colour.
        const double legendX = left + 10 + bot * 130;
        const double legendY = top + height + 52;
        svg += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.0f}\" x2=\"{:.0f}\" y2=\"{:.0f}\" "
                           "stroke=\"{}\" stroke-width=\"2\"{}/>\n",
                           legendX, legendY - 4, legendX + 24, legendY - 4, colours[bot],
                           bot == 1 ? " stroke-dasharray=\"5 3\"" : "");
        svg += fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\" fill=\"#333\">{}</text>\n",
                           legendX + 30, legendY, names[bot]);
    }
    return svg + "</svg>\n";
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A file that could not be opened leaves the stream in a failed state as well, so this one
    // test covers both opening and writing.
    if (!file)
        throw GameFault(fmt::format("{}: cannot be written", path.string()));
}

} // namespace

int RunTable(const TableCommand& command, std::FILE* out, std::FILE* err) {
    std::vector<int> orders = ShippedOrders(std::chrono::seconds(command.timeout));
    // Both ends of the range belong to it. A range that matches no shipped level leaves nothing,
    // and that is an error of usage and not a fault of a game.
    if (command.levels)
        std::erase_if(orders, [&](int order) {
            return order < command.levels->first || order > command.levels->last;
        });
    if (orders.empty())
        throw UsageError("there are no levels of that range");

    // Row i belongs to orders[i], and both are indexed by job / perLevel below, so neither may be
    // reordered from here on.
    std::vector<Row> rows(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i)
        rows[i].level = orders[i];
    const int perLevel = botCount * command.games;
    const int count = static_cast<int>(orders.size()) * perLevel;
    // With 50 games a level has 100 jobs. Job 173 is then on the second level; 173 % 100 / 50 = 1
    // makes it the random bot, and 173 % 50 = 23 is added to the first seed. Both bots therefore
    // play the same seeds on every level.
    const auto orderOf = [&](int job) {
        return GameOrder{.level = orders[static_cast<std::size_t>(job / perLevel)],
                         .seed = command.seed + job % command.games,
                         .bot = bots[job % perLevel / command.games]};
    };
    int ended = 0;
    int faults = 0;
    RunJobs(
        count, command.jobs, std::chrono::seconds(command.timeout),
        [&](int job) { return PlayGame(orderOf(job)).Encode(); },
        [&](int job, JobOutcome outcome) {
            // The level, seed and bot are worked out again from the job's number, so the tallies
            // do not depend on the order in which the games end.
            const GameOrder order = orderOf(job);
            Row& row = rows[static_cast<std::size_t>(job / perLevel)];
            Tally& tally = row.of[job % perLevel / command.games];
            ++tally.ended;
            const auto result = GameResult::Decode(outcome.output);
            // A game that reports no failure but whose output cannot be decoded is a fault too,
            // and is printed as "no result".
            if (!outcome.failure.empty() || !result) {
                ++tally.faults;
                ++faults;
                fmt::print(err, "level {}, seed {}: {}\n", order.level, order.seed,
                           outcome.failure.empty() ? "no result" : outcome.failure);
            } else {
                if (!result->mode.empty())
                    row.mode = result->mode;
                if (result->won) {
                    ++tally.wins;
                    tally.threeStars += result->stars >= 3 ? 1 : 0;
                    tally.movesLeft += result->movesLeft;
                }
            }
            // Progress is told after each perLevel finished games, from whatever levels they are.
            // The flush after it shows faults and progress while the games still run, even when
            // `err` is a buffered file.
            if (++ended % perLevel == 0)
                fmt::print(err, "{} of {} games\n", ended, count);
            std::fflush(err);
        });

    const std::string table = TableOf(rows, command);
    const std::filesystem::path folder(command.folder);
    // Both files are written even when games failed. With 30 wins and 5 failures in 50 games the
    // table still says 60%.
    Write(folder / "tuning.md", table);
    Write(folder / "pictures" / "tuning.svg", ChartOf(rows, command));
    // The file gets the whole text; `out` gets just the table, from its header line on.
    fmt::print(out, "{}", table.substr(table.find("| level")));
    if (faults > 0)
        fmt::print(err, "{} of {} games failed\n", faults, count);
    return faults > 0 ? 1 : 0;
}

} // namespace KMatchThree::Playtest
