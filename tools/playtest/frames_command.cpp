/*
 * Makes a contact sheet of the frames that follow one touch, in a level or on the map. ParseFrames
 * checks the options, and RunFrames runs Strip as a job with a time limit. Strip starts a
 * HeadlessGame, finds its way over the map with Road, waits for the first turn, makes the move and
 * has StripOf tile the captures. The strip's touches use the finger that Recorder hands out, which
 * steps the game through the recorder, so frames that pass during a touch are counted and pictured
 * too.
 */
#include "tools/playtest/frames_command.h"

#include "engine/drawing/camera.h"
#include "engine/platform/platform.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/button.h"
#include "framework/pages/page.h"
#include "game/board/field.h"
#include "game/gameplay/level_gameplay.h"
#include "game/meta/initial_point.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map_space.h"
#include "game/scripts/dialogue/dialogue.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/level_run.h"
#include "tools/playtest/mode_bots.h"
#include "tools/playtest/road.h"
#include "tools/playtest/workers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <vector>

namespace KMatchThree::Playtest {
namespace {

constexpr std::string_view languages[] = {"English", "German"};

// Reads the text to its end or throws. A negative number parses but then fails on `least`, which
// is 0 for cells and 1 for the other options.
int NumberOf(std::string_view text, std::string_view option, int least) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        throw UsageError(
            fmt::format("{} takes a whole number of at least {}, not \"{}\"", option, least, text));
    return value;
}

// "X,Y", both from 0.
int2 CellOf(std::string_view text) {
    // "3,4" gives {3, 4}. Both halves report their faults under --swap, the option that the user
    // typed.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        throw UsageError(fmt::format("--swap takes X,Y-X,Y, not \"{}\"", text));
    return {NumberOf(text.substr(0, comma), "--swap", 0),
            NumberOf(text.substr(comma + 1), "--swap", 0)};
}

// The dialogue's button while a line waits for a tap; none otherwise.
Handle<Button> WaitingLine() {
    // A button that exists but is hidden counts as no line. WaitForTurn compares the handles, so
    // the empty one also tells it that a tapped line has gone.
    const Handle<Button> button = Behaviour::GetByID<Button>(Dialogue::tapButtonID);
    return button && button->Object().IsActiveInHierarchy() ? button : Handle<Button>();
}

// Frames of the game, a picture of every `every`th once the strip has begun.
class Recorder {
public:
    // Keeps references to both, so the game and the command must outlive the recorder.
    Recorder(HeadlessGame& game, const FramesCommand& command) : game(game), command(command) {}

    // The strip begins now, with the picture before the action, unless it waits for a page.
    void Begin() {
        // When a page is awaited, nothing is captured here; Step takes the first picture once that
        // page is the current one.
        begun = command.fromPage.empty();
        if (begun)
            Picture();
    }
    void Frames(int count) {
        for (int i = 0; i < count && !IsFull(); ++i)
            Step();
    }
    // Frames until the strip is full, within a budget that covers a win's bonus.
    void Finish() {
        // The budget of 7200 frames is 120 seconds at 1/60 s and counts only the frames run here,
        // not those that a touch has already used. The fault tells a strip that stopped short from
        // one that never began.
        for (int frame = 0; !IsFull(); ++frame) {
            if (frame == 7200)
                throw GameFault(
                    begun ? fmt::format("the strip has {} of its {} pictures after two minutes",
                                        pictures.size(), command.count)
                          : fmt::format("page \"{}\" did not show within two minutes (on \"{}\")",
                                        command.fromPage, HeadlessGame::CurrentPage()));
            Step();
        }
    }
    // The finger's wait calls Step without asking whether the strip is full, so a touch runs to
    // its end even when the pictures are complete. The lambda holds `this`: use the finger only
    // while the recorder lives.
    Play::Finger Finger() {
        return {game.Platform(), [this](int frames) {
                    for (int i = 0; i < frames; ++i)
                        Step();
                }};
    }
    const std::vector<Image>& Pictures() const { return pictures; }

private:
    bool IsFull() const { return static_cast<int>(pictures.size()) >= command.count; }
    // Does nothing more than reset the count once the strip is full, so the number of pictures
    // never passes `count`.
    void Picture() {
        if (!IsFull())
            pictures.push_back(game.Capture());
        since = 0;
    }
    // Runs the frame first and then decides on a picture. With `every` at 3 and a picture at the
    // start, the next ones come after frames 3, 6 and 9; the default 12 pictures end at frame 33.
    // When the awaited page appears, that very frame gives the first picture and the count starts
    // there.
    void Step() {
        game.Frame();
        if (!begun && HeadlessGame::CurrentPage() == command.fromPage) {
            begun = true;
            Picture();
        } else if (begun && ++since == command.every) {
            Picture();
        }
    }

    HeadlessGame& game;
    const FramesCommand& command;
    std::vector<Image> pictures;
    bool begun = false;
    int since = 0;
};

// Taps each line of a dialogue on, as a player does, until the board waits for a move.
void WaitForTurn(HeadlessGame& game, LevelRun& run) {
    // Counts passes of this loop, not all frames: the wait after each tap has a budget of its own,
    // 600 frames.
    for (int frame = 0;; ++frame) {
        if (frame == 7200)
            throw GameFault("the first turn did not come within two minutes");
        // Taps only while the pages are still, then waits until the button is hidden or another
        // one, so that one line does not get a second tap. `continue` looks at the new state
        // before another frame runs.
        if (const Handle<Button> line = WaitingLine(); line && HeadlessGame::PagesAreStill()) {
            game.Tap(line->Object());
            game.FrameUntil([&line] { return WaitingLine() != line; }, 600, "the next line");
            continue;
        }
        // Each test covers a different delay: the page itself, its transition, animations still
        // running on it, the board's own state, and a dialogue line that still wants its tap.
        if (HeadlessGame::CurrentPage() == "Field" && HeadlessGame::PagesAreStill() &&
            !Page::HasActiveAnimations() && run.IsWaitingForMove() && !WaitingLine())
            return;
        game.Frame();
    }
}

// The level's button on the map, where the screen shows it.
Vector2 LevelButtonPoint(int order) {
    // The cast gives null both when there is no map space and when the space is of another type.
    const auto map = std::dynamic_pointer_cast<Meta::LevelMapSpace>(Road::MapSpace());
    if (!map || !map->camera)
        throw GameFault("there is no map");
    // The point comes from where the map's camera stands now, so it holds only while the map does
    // not move; Strip waits for the animations to end before it asks. Buttons without a level are
    // passed over.
    for (const auto& button : map->GetContext()->GetAll<Meta::LevelButton>())
        if (button->level && button->level->order == order)
            return map->camera->EngineCamera()->WorldToScreen(button->ClickPosition());
    throw GameFault(fmt::format("the map shows no button of level {}", order));
}

// Gives the level its last move, and has the turn that it makes count as the goals' reaching.
void MakeLastMove(LevelRun& run) {
    // Changes only limitations that count moves; others keep their values. The counters are
    // updated after the number, so that they show the new one.
    for (const auto& limitation : run.Limitations())
        if (const auto moves = std::dynamic_pointer_cast<LevelMovements>(limitation)) {
            moves->movesLeft = 1;
            moves->UpdateCounters();
        }
    run.Board()->Gameplay()->SetState(LevelGameplay::State::GoalsComplete, true);
}

Image Strip(const FramesCommand& command) {
    // Declared first and so destroyed last: the road, the recorder and the run all work on this
    // game. Drawing is on because the strip needs captures.
    HeadlessGame game({.width = command.size.width,
                       .height = command.size.height,
                       .draw = true,
                       .language = command.language == "German" ? SystemLanguage::German
                                                                : SystemLanguage::English});
    game.Launch();
    game.FrameUntil(&Meta::InitialPoint::IsLevelsLoaded, 600, "the level list");
    Road road(game);
    Recorder recorder(game, command);
    // Skipped for a level file, which leaves `level` at 0 and has no place in the world's order.
    if (command.level > 0)
        Road::ReachLevel(command.level);
    road.OpenMap();
    game.FrameUntil([] { return !Page::HasActiveAnimations(); }, 600, "the map at rest");
    if (command.action == FramesAction::Card) {
        const Vector2 point = LevelButtonPoint(command.level);
        // Begins before the tap, so that without --from-page the first picture shows the map
        // untouched. The level itself is never started on this branch.
        recorder.Begin();
        recorder.Finger().Tap(point);
        recorder.Finish();
        return StripOf(recorder.Pictures(), command.shrink, command.columns);
    }

    std::shared_ptr<Space> space;
    if (command.level > 0) {
        road.SelectLevel(command.level);
        space = road.StartLevel();
    } else {
        space = road.StartLevelFile(command.levelFile);
    }
    road.PassBoosters();
    LevelRun run(space);
    WaitForTurn(game, run);
    // Comes after the wait for the turn and before the strip, so that the move made below is the
    // last one.
    if (command.action == FramesAction::Win)
        MakeLastMove(run);
    recorder.Begin();
    // --swap sets both cells or throws, so they are present together. Without them the greedy bot
    // moves, and its `false` means that it made no move, which would leave nothing to picture.
    if (command.from && command.to) {
        run.Swipe({*command.from, *command.to}, recorder.Finger());
    } else if (!ModeBots(BotKind::Greedy, 1).Move(run, recorder.Finger())) {
        throw GameFault("the board has no move");
    }
    recorder.Finish();
    return StripOf(recorder.Pictures(), command.shrink, command.columns);
}

} // namespace

const std::string_view framesUsage =
    R"(  playtest frames FILE.png (--level N | --level-file FILE) [--size WxH]
                 [--language English|German] [--swap X,Y-X,Y | --win | --card]
                 [--from-page PAGE] [--every N] [--count N] [--shrink N] [--columns N]
                 [--timeout SECONDS]
frames plays a level to one move and writes rows of pictures of what follows it: the first is
the frame before the touch, then one every N frames of 1/60 s (3). The move is the swap of two
cells, counted from 0 at the board's lower left, or the greedy bot's; --win makes it the level's
last and winning move, and --card taps the level's button on the map instead. With --from-page
the first picture waits until that page shows. Each picture is shrunk by the factor (4), and
there are --columns of them in a row (6).)";

FramesCommand ParseFrames(std::span<const std::string_view> arguments) {
    FramesCommand command;
    std::size_t next = 0;
    // Shares `next` with the loop below by reference, so reading a value also steps past it.
    const auto valueOf = [&](std::string_view option) {
        if (next == arguments.size())
            throw UsageError(fmt::format("{} needs a value", option));
        return arguments[next++];
    };
    if (next < arguments.size())
        command.file = arguments[next++];
    // The file has no option name and must come first; an option in its place is taken for a
    // forgotten file.
    if (command.file.empty() || command.file.starts_with("--"))
        throw UsageError("frames needs the picture to write");
    while (next < arguments.size()) {
        const std::string_view option = arguments[next++];
        if (option == "--level") {
            command.level = NumberOf(valueOf(option), option, 1);
        } else if (option == "--level-file") {
            command.levelFile = valueOf(option);
        } else if (option == "--size") {
            const std::string_view size = valueOf(option);
            const std::size_t x = size.find('x');
            if (x == std::string_view::npos)
                throw UsageError(fmt::format("--size takes WIDTHxHEIGHT, not \"{}\"", size));
            command.size = {NumberOf(size.substr(0, x), option, 1),
                            NumberOf(size.substr(x + 1), option, 1)};
        } else if (option == "--language") {
            const std::string_view language = valueOf(option);
            if (std::ranges::find(languages, language) == std::end(languages))
                throw UsageError(fmt::format("the game has no language \"{}\"", language));
            command.language = language;
        } else if (option == "--swap") {
            const std::string_view cells = valueOf(option);
            const std::size_t dash = cells.find('-');
            if (dash == std::string_view::npos)
                throw UsageError(fmt::format("--swap takes X,Y-X,Y, not \"{}\"", cells));
            // "2,3-2,4" gives {2, 3} and {2, 4}. The cells cannot be negative, so the first dash
            // is the one between them.
            command.from = CellOf(cells.substr(0, dash));
            command.to = CellOf(cells.substr(dash + 1));
        } else if (option == "--win") {
            command.action = FramesAction::Win;
        } else if (option == "--card") {
            command.action = FramesAction::Card;
        } else if (option == "--from-page") {
            command.fromPage = valueOf(option);
        } else if (option == "--every") {
            command.every = NumberOf(valueOf(option), option, 1);
        } else if (option == "--count") {
            command.count = NumberOf(valueOf(option), option, 1);
        } else if (option == "--columns") {
            command.columns = NumberOf(valueOf(option), option, 1);
        } else if (option == "--shrink") {
            command.shrink = NumberOf(valueOf(option), option, 1);
        } else if (option == "--timeout") {
            command.timeout = NumberOf(valueOf(option), option, 1);
        } else {
            throw UsageError(fmt::format("frames takes no \"{}\"", option));
        }
    }
    // NumberOf lets no level below 1 through, so 0 still means that --level was not given. Equal
    // sides mean both sources or neither.
    if ((command.level > 0) == !command.levelFile.empty())
        throw UsageError("frames takes either --level or --level-file");
    // A level file has no button on the map that could be tapped.
    if (command.action == FramesAction::Card && command.level == 0)
        throw UsageError("--card needs --level");
    if (command.from && command.action == FramesAction::Card)
        throw UsageError("--swap is no tap on the map");
    return command;
}

// With the defaults, 12 pictures of 1080 by 1920 shrink to 270 by 480 and stand 6 to a row, which
// makes a strip of 1640 by 964. `shrink` and `columns` must be at least 1, as both are divisors;
// ParseFrames sees to that.
Image StripOf(std::span<const Image> pictures, int shrink, int columns) {
    if (pictures.empty())
        return {};
    constexpr int gap = 4;
    // Whole division: pixels left over at the right and the bottom are dropped. 1080 shrunk by 7
    // gives 154, and the last 2 columns of pixels are not read.
    const int width = pictures.front().Width() / shrink;
    const int height = pictures.front().Height() / shrink;
    const int count = static_cast<int>(pictures.size());
    // Fewer pictures than a row holds make the strip narrower instead of leaving empty places.
    const int across = std::min(columns, count);
    // Rounds up: with 6 columns, 12 pictures give 17 / 6 = 2 rows and 13 give 18 / 6 = 3.
    const int rows = (count + columns - 1) / columns;
    // The fill colour is what shows in the gaps and in the free places of an unfinished last row.
    Image strip(across * width + (across - 1) * gap, rows * height + (rows - 1) * gap,
                Color32(32, 24, 16, 255));
    const int area = shrink * shrink;
    for (int index = 0; index < count; ++index) {
        const Image& picture = pictures[static_cast<std::size_t>(index)];
        // Picture 7 of rows of 6 stands in column 1 of row 1; at 270 by 480 its corner is at 274,
        // 484.
        const int left = index % columns * (width + gap);
        const int top = index / columns * (height + gap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Sums in int, since a byte could not hold them: at a shrink of 4, a white channel
                // adds up to 16 * 255 = 4080 before it is divided by 16.
                int sum[4] = {};
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx) {
                        const Color32 pixel = picture.At(x * shrink + dx, y * shrink + dy);
                        sum[0] += pixel.r;
                        sum[1] += pixel.g;
                        sum[2] += pixel.b;
                        sum[3] += pixel.a;
                    }
                strip.At(left + x, top + y) = Color32(static_cast<std::uint8_t>(sum[0] / area),
                                                      static_cast<std::uint8_t>(sum[1] / area),
                                                      static_cast<std::uint8_t>(sum[2] / area),
                                                      static_cast<std::uint8_t>(sum[3] / area));
            }
    }
    return strip;
}

int RunFrames(const FramesCommand& command, std::FILE* err) {
    int status = 0;
    RunJobs(
        1, 1, std::chrono::seconds(command.timeout),
        [&command](int) {
            // The strip is complete and encoded before the file is opened, so a game that fails
            // leaves an earlier picture as it was.
            const std::string bytes = Strip(command).EncodePng();
            std::ofstream file(command.file, std::ios::binary);
            // The flush belongs to the test: without it, a write that fails late would show only
            // when the file closes, after the check.
            if (!(file << bytes << std::flush))
                throw GameFault(fmt::format("{}: cannot be written", command.file));
            // The picture went to the file, so the job has no text to hand back.
            return std::string();
        },
        [&](int, JobOutcome outcome) {
            // An empty failure means success, and `status` stays 0.
            if (outcome.failure.empty())
                return;
            status = 1;
            fmt::print(err, "{}: {}\n", command.file, outcome.failure);
        });
    return status;
}

} // namespace KMatchThree::Playtest
