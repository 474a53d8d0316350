#include "engine/math/vector.h"
#include "engine/platform/temporary_folder.h"
#include "framework/storage/crypt_utils.h"
#include "framework/storage/text_keys.h"
#include "tests/support/pictures.h"
#include "x_session.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

namespace Kovalt {
namespace {

using testing::HasSubstr;
using testing::Not;

// The real executable, with a home of its own and without a sound device.
class Executable : public testing::Test {
protected:
    std::string Command(const std::string& display) const {
        return fmt::format("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
                           "SDL_AUDIODRIVER=none XDG_DATA_HOME='{0}' DISPLAY={1} '{2}' 2>'{0}/log'",
                           home.Path(), display, JAMJAR_EXECUTABLE);
    }

    std::string Log() const {
        return (std::ostringstream() << std::ifstream(home.Path() + "/log").rdbuf()).str();
    }

    TemporaryFolder home;
};

// Where the title's blueberry sits in a window, counted from its top left.
glm::ivec2 BlueberryIn(const Image& window) {
    const float scale = std::min(window.Width() / 1080.f, window.Height() / 1920.f);
    return {window.Width() / 2.f + 231 * scale, window.Height() - 405 * scale};
}

bool ShowsBlueberry(const Image& window) {
    if (window.Width() < 100)
        return false;
    const glm::ivec2 place = BlueberryIn(window);
    int blue = 0;
    // A row of pixels, because a drifting petal may hide a few.
    for (int x = place.x - 12; x <= place.x + 12; ++x) {
        const Color32 pixel = window.At(x, place.y);
        blue += pixel.b > 120 && pixel.b > 2 * pixel.r ? 1 : 0;
    }
    return blue > 2;
}

// The window of a new player's first game: a phone's shape, at half the size of the design.
constexpr glm::ivec2 phone{540, 960};

// Runs a tap at a point of the window, counted from its top left.
void Tap(const XSession& screen, glm::ivec2 place) {
    screen.Do(fmt::format("mousemove --window {{0}} {} {} click 1", place.x, place.y));
}

// Level 1's button on the map, as a new player first sees it: the view is as wide as a strip of
// ten units and rests on the bottom of the meadow, where the trail's first point is (-1.4, 1.6).
glm::ivec2 FirstLevelIn(const Image& window) {
    const float unit = window.Width() / 10.f;
    return {window.Width() / 2.f - 1.4f * unit, window.Height() - 1.6f * unit};
}

// The golden disc of the level to play next, across its number.
bool ShowsGoldAt(const Image& window, glm::ivec2 place) {
    const int reach = window.Width() / 20;
    int gold = 0;
    for (int x = place.x - reach; x <= place.x + reach; ++x) {
        const Color32 pixel = window.At(x, place.y);
        gold += pixel.r > 200 && pixel.g > 130 && pixel.b < 90 ? 1 : 0;
    }
    return gold > reach;
}

// The middle of the tallest bright green bar that a quarter of the window's width from its left
// crosses, which on a card over the dimmed map is its big button, beside its label.
std::optional<glm::ivec2> GreenButtonIn(const Image& window) {
    const int x = window.Width() / 4;
    int best = 0;
    int bestEnd = 0;
    for (int y = 0, run = 0; y < window.Height(); ++y) {
        const Color32 pixel = window.At(x, y);
        run = pixel.g > 160 && pixel.g > pixel.r + 40 && pixel.b < 120 ? run + 1 : 0;
        if (run > best) {
            best = run;
            bestEnd = y;
        }
    }
    if (best < 20)
        return std::nullopt;
    return glm::ivec2(window.Width() / 2, bestEnd - best / 2);
}

// Level 1's board, as its file makes it: six cells each way, of four fruits.
constexpr int boardCells = 6;

// Where the board's cells lie: the level's screen keeps its board area 18 design pixels from the
// sides, 336 from the top and 236 from the bottom, and the board fills it as far as it can.
struct BoardPlace {
    explicit BoardPlace(const Image& window) {
        const float scale = std::min(window.Width() / 1080.f, window.Height() / 1920.f);
        const Vector2 min{18 * scale, 336 * scale};
        const Vector2 max{window.Width() - 18 * scale, window.Height() - 236 * scale};
        cell = std::min(max.x - min.x, max.y - min.y) / boardCells;
        corner = (min + max) / 2.f - cell * boardCells / 2.f;
    }

    // Counted from the top left, as the window is.
    glm::ivec2 Centre(glm::ivec2 at) const { return corner + (Vector2(at) + .5f) * cell; }

    Vector2 corner;
    float cell;
};

// A letter for each fruit by its main colour: Red strawberry, Blue blueberry, Green pear and
// Yellow lemon.
char FruitColour(Color32 pixel) {
    const int r = pixel.r;
    const int g = pixel.g;
    const int b = pixel.b;
    if (r > 170 && 2 * g < r && 2 * b < r)
        return 'R';
    if (r > 190 && g > 170 && 2 * b < g)
        return 'Y';
    if (g > 140 && 10 * r < 9 * g && 5 * b < 3 * g)
        return 'G';
    if (b > 150 && 5 * r < 3 * b && 10 * g < 9 * b)
        return 'B';
    return '?';
}

// A board's rows, top row first, a letter a cell.
using Grid = std::vector<std::string>;

// What the window shows of the board: for each cell the letter that most of its middle shows, or
// '?' where none does, as while fruit falls or for a bomb.
Grid ReadBoard(const Image& window) {
    const BoardPlace board(window);
    const int half = static_cast<int>(board.cell / 6);
    Grid rows(boardCells, std::string(boardCells, '?'));
    for (int row = 0; row < boardCells; ++row)
        for (int column = 0; column < boardCells; ++column) {
            const glm::ivec2 centre = board.Centre({column, row});
            std::map<char, int> votes;
            for (int y = centre.y - half; y <= centre.y + half; ++y)
                for (int x = centre.x - half; x <= centre.x + half; ++x)
                    ++votes[FruitColour(window.At(x, y))];
            votes.erase('?');
            const auto most = std::ranges::max_element(
                votes, [](const auto& a, const auto& b) { return a.second < b.second; });
            if (most != votes.end() && most->second * 2 > (2 * half + 1) * (2 * half + 1))
                rows[row][column] = most->first;
        }
    return rows;
}

char CellOf(const Grid& rows, glm::ivec2 cell) {
    const bool inside = cell.x >= 0 && cell.y >= 0 && cell.x < boardCells && cell.y < boardCells;
    return inside ? rows[cell.y][cell.x] : ' ';
}

// Whether a cell is one of three or more of a kind in a row or a column. Unread cells make none.
bool LinesUp(const Grid& rows, glm::ivec2 cell) {
    const char kind = CellOf(rows, cell);
    if (kind == '?')
        return false;
    for (const glm::ivec2& step : {glm::ivec2(1, 0), glm::ivec2(0, 1)}) {
        int length = 1;
        for (glm::ivec2 next = cell + step; CellOf(rows, next) == kind; next += step)
            ++length;
        for (glm::ivec2 next = cell - step; CellOf(rows, next) == kind; next -= step)
            ++length;
        if (length >= 3)
            return true;
    }
    return false;
}

// How many cells are in lines.
int LinedUp(const Grid& rows) {
    int count = 0;
    for (int row = 0; row < boardCells; ++row)
        for (int column = 0; column < boardCells; ++column)
            count += LinesUp(rows, {column, row}) ? 1 : 0;
    return count;
}

// Whether a speech bubble shows: its cream across the middle of where it sits, 606 design pixels
// from the bottom and 64 from the sides, which the board's fruit would break.
bool ShowsBubble(const Image& window) {
    const float scale = std::min(window.Width() / 1080.f, window.Height() / 1920.f);
    const int y = static_cast<int>(window.Height() - 606 * scale);
    const int left = static_cast<int>(84 * scale);
    int cream = 0;
    for (int x = left; x < window.Width() - left; ++x) {
        const Color32 pixel = window.At(x, y);
        cream += pixel.r > 225 && pixel.g > 210 && pixel.b > 170 ? 1 : 0;
    }
    return cream * 10 > (window.Width() - 2 * left) * 8;
}

// The round golden badge that waits for a tap at the lower right corner of a speech bubble: the
// middle of its orange, if enough of it shows where the badge sits, 96 design pixels from the
// right and 486 from the bottom. Lemons are yellower and strawberries redder.
std::optional<glm::ivec2> BadgeIn(const Image& window) {
    if (!ShowsBubble(window))
        return std::nullopt;
    const float scale = std::min(window.Width() / 1080.f, window.Height() / 1920.f);
    const glm::ivec2 place(window.Width() - 96 * scale, window.Height() - 486 * scale);
    const int reach = static_cast<int>(100 * scale);
    glm::ivec2 sum{0, 0};
    int count = 0;
    for (int y = place.y - reach; y <= place.y + reach; ++y)
        for (int x = place.x - reach; x <= place.x + reach; ++x) {
            const Color32 pixel = window.At(std::clamp(x, 0, window.Width() - 1), y);
            if (pixel.r > 200 && pixel.g > 110 && pixel.g < 190 && pixel.r - pixel.g > 50 &&
                pixel.b < 90) {
                sum += glm::ivec2(x, y);
                ++count;
            }
        }
    // A third of the badge's disc, so that it is not taken while it pops in or out.
    if (count < 40 * 40 * scale * scale)
        return std::nullopt;
    return sum / count;
}

bool IsWhole(const Grid& rows) {
    return std::ranges::none_of(
        rows, [](const std::string& row) { return row.find('?') != std::string::npos; });
}

// What the window shows once it has stayed the same for half a second, so that a busy machine,
// which draws few frames, does not pass off a moment of an animation as its end.
template <typename T>
class Steady {
public:
    // Takes another look. True once the value has not changed for long enough.
    bool Holds(T seen) {
        const auto now = std::chrono::steady_clock::now();
        if (seen != value) {
            value = std::move(seen);
            since = now;
        }
        return now - since >= std::chrono::milliseconds(500);
    }

    const T& Value() const { return value; }

private:
    T value{};
    std::chrono::steady_clock::time_point since;
};

// Level 1's lesson: its hand shows the swap of these two cells, second row from the bottom, and
// until it is made the board takes no other.
constexpr std::pair<glm::ivec2, glm::ivec2> lesson{{3, 4}, {4, 4}};

// A board with the cells that the lesson's hand may cover left unread: its finger points at the
// lesson's cells, and its palm and cuff reach a cell below and to the right.
Grid WithoutHand(Grid rows) {
    for (int row = lesson.first.y; row < boardCells; ++row)
        for (int column = lesson.first.x; column < boardCells; ++column)
            rows[row][column] = '?';
    return rows;
}

bool IsWholeButHand(const Grid& rows) {
    Grid filled = rows;
    for (int row = lesson.first.y; row < boardCells; ++row)
        for (int column = lesson.first.x; column < boardCells; ++column)
            filled[row][column] = '.';
    return IsWhole(filled);
}

// Goes through the two lines that Hazel says on level 1, a tap on the golden badge for each, and
// waits for the board to come back down and hold still. Then the board, without the cells under the
// hand.
std::optional<Grid> ThroughTheDialogue(const XSession& screen) {
    Steady<Grid> board;
    int looks = 0;
    int lines = 0;
    const bool done = Eventually([&] {
        const Image window = screen.Capture();
        if (const auto badge = BadgeIn(window)) {
            // Once more if a busy machine has not taken the tap.
            if (looks++ % 30 == 0)
                Tap(screen, *badge);
            lines += looks == 1 ? 1 : 0;
            board.Holds({});
            return false;
        }
        looks = 0;
        // Between the lines the board still waits up above, where it may read as a board.
        return board.Holds(WithoutHand(ReadBoard(window))) && lines >= 2 &&
               IsWholeButHand(board.Value());
    });
    KeepPicture(screen.Capture(), "first_lesson");
    if (!done)
        return std::nullopt;
    return board.Value();
}

TEST_F(Executable, OpensItsWindowTakesAClickFollowsAResizeAndCloses) {
    XSession screen(home.Path());
    ChildProcess game(Command(screen.Name()));
    ASSERT_TRUE(screen.FindWindow("Jamjar Trail")) << Log();
    const auto blueberryIsThere = [&] { return ShowsBlueberry(screen.Capture()); };
    ASSERT_TRUE(Eventually(blueberryIsThere)) << Log();
    const Image first = screen.Capture();
    KeepPicture(first, "window");
    EXPECT_NEAR(first.Width() * 16. / 9, first.Height(), 2);

    screen.Do("windowmove {0} 0 0 windowsize {0} 1000 800");
    ASSERT_TRUE(Eventually([&] { return screen.Capture().Width() == 1000 && blueberryIsThere(); }));
    KeepPicture(screen.Capture(), "window_resized");

    // It hops for a third of a second, which a busy machine may miss once.
    const glm::ivec2 place = BlueberryIn(screen.Capture());
    int looks = 0;
    EXPECT_TRUE(Eventually([&] {
        if (looks++ % 30 == 0)
            screen.Do(fmt::format("mousemove --window {{0}} {} {} click 1", place.x, place.y));
        return !blueberryIsThere();
    }));
    EXPECT_TRUE(Eventually(blueberryIsThere));

    screen.CloseWindow();
    EXPECT_EQ(game.Wait(), 0) << Log();
    EXPECT_THAT(Log(), testing::AllOf(Not(HasSubstr("error:")), Not(HasSubstr("exception:"))));
}

TEST_F(Executable, TakesANewPlayerFromTheTitleToAMoveOnTheFirstLevel) {
    XSession screen(home.Path());
    ChildProcess game(Command(screen.Name()));
    ASSERT_TRUE(screen.FindWindow("Jamjar Trail")) << Log();
    // Resized once it shows the title, as the game may set its own size until then.
    ASSERT_TRUE(Eventually([&] { return ShowsBlueberry(screen.Capture()); })) << Log();
    screen.Do(fmt::format("windowmove {{0}} 0 0 windowsize {{0}} {} {}", phone.x, phone.y));
    ASSERT_TRUE(Eventually([&] {
        const Image window = screen.Capture();
        return window.Width() == phone.x && window.Height() == phone.y && ShowsBlueberry(window);
    })) << Log();

    // The title's play button is anchored to the bottom, 112 design pixels up.
    Tap(screen, {phone.x / 2, phone.y - 56});
    const glm::ivec2 first = FirstLevelIn(screen.Capture());
    Steady<bool> map;
    // The loading screen fades, and the map takes taps once it has.
    const bool shown =
        Eventually([&] { return map.Holds(ShowsGoldAt(screen.Capture(), first)) && map.Value(); });
    KeepPicture(screen.Capture(), "new_player_map");
    ASSERT_TRUE(shown) << Log();

    Tap(screen, first);
    Steady<std::optional<glm::ivec2>> play;
    // The card pops in.
    const bool card =
        Eventually([&] { return play.Holds(GreenButtonIn(screen.Capture())) && play.Value(); });
    KeepPicture(screen.Capture(), "new_player_card");
    ASSERT_TRUE(card) << Log();

    Tap(screen, *play.Value());
    // The board slides in, Hazel talks, and the lesson's hand shows the first swap.
    const std::optional<Grid> lessonBoard = ThroughTheDialogue(screen);
    const Image start = screen.Capture();
    KeepPicture(start, "new_player_board");
    ASSERT_TRUE(lessonBoard) << Log();
    const Grid before = *lessonBoard;
    ASSERT_EQ(LinedUp(before), 0) << testing::PrintToString(before);
    // The level's fixed row: the lesson swaps its G with the R on its right, after two R.
    ASSERT_EQ(before[lesson.first.y].substr(1, 2), "RR") << testing::PrintToString(before);
    const auto move = lesson;
    // What the hand covers is only read once the move has sent it away.
    Steady<Grid> board;
    board.Holds(before);

    const BoardPlace place(start);
    const glm::ivec2 from = place.Centre(move.first);
    const glm::ivec2 to = place.Centre(move.second);
    const glm::ivec2 middle = (from + to) / 2;
    int looks = 0;
    // The swipe's line goes, and the board fills again without one. A bomb it makes is not read.
    const bool moved = Eventually([&] {
        // Once more if the board has not taken it, as it may not while it still starts.
        if (looks++ % 100 == 0 && WithoutHand(board.Value()) == before)
            screen.Do(fmt::format("mousemove --window {{0}} {} {} mousedown 1 sleep 0.1 "
                                  "mousemove --window {{0}} {} {} sleep 0.1 "
                                  "mousemove --window {{0}} {} {} sleep 0.1 mouseup 1",
                                  from.x, from.y, middle.x, middle.y, to.x, to.y));
        return board.Holds(ReadBoard(screen.Capture())) && WithoutHand(board.Value()) != before &&
               LinedUp(board.Value()) == 0;
    });
    KeepPicture(screen.Capture(), "new_player_move");
    EXPECT_TRUE(moved) << testing::PrintToString(before) << testing::PrintToString(board.Value());

    screen.CloseWindow();
    EXPECT_EQ(game.Wait(), 0) << Log();
    EXPECT_THAT(Log(), testing::AllOf(Not(HasSubstr("error:")), Not(HasSubstr("exception:"))));
}

// Takes a new player from the title onto level 1's board, in a window of a phone's shape, and
// through what Hazel says there.
bool ReachFirstBoard(const XSession& screen) {
    if (!Eventually([&] { return ShowsBlueberry(screen.Capture()); }))
        return false;
    screen.Do(fmt::format("windowmove {{0}} 0 0 windowsize {{0}} {} {}", phone.x, phone.y));
    if (!Eventually([&] {
            const Image window = screen.Capture();
            return window.Width() == phone.x && window.Height() == phone.y &&
                   ShowsBlueberry(window);
        }))
        return false;
    Tap(screen, {phone.x / 2, phone.y - 56});
    const glm::ivec2 first = FirstLevelIn(screen.Capture());
    Steady<bool> map;
    if (!Eventually([&] { return map.Holds(ShowsGoldAt(screen.Capture(), first)) && map.Value(); }))
        return false;
    Tap(screen, first);
    Steady<std::optional<glm::ivec2>> play;
    if (!Eventually([&] { return play.Holds(GreenButtonIn(screen.Capture())) && play.Value(); }))
        return false;
    Tap(screen, *play.Value());
    return ThroughTheDialogue(screen).has_value();
}

// The lives that the player data file keeps, as "5 locked" or "4".
std::string StoredLives(const std::string& home) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        if (entry.path().filename() != "Player.ks")
            continue;
        const std::string stored =
            (std::ostringstream() << std::ifstream(entry.path(), std::ios::binary).rdbuf()).str();
        const std::string text = CryptUtils::Decrypt(stored, TextKeys::player);
        const auto module = text.find("LifeSystemData");
        std::smatch match;
        const std::string rest = module == std::string::npos ? "" : text.substr(module);
        if (!std::regex_search(rest, match,
                               std::regex(R"re("count":"(-?\d+)"[\s\S]*?"lifeLock":"(\d)")re")))
            return "no lives in " + text;
        return match[1].str() + (match[2] == "1" ? " locked" : "");
    }
    return "no player data";
}

TEST_F(Executable, KilledInMidLevelLosesTheLifeOfThatLevelAtTheNextStart) {
    XSession screen(home.Path());
    {
        ChildProcess game(Command(screen.Name()));
        ASSERT_TRUE(screen.FindWindow("Jamjar Trail")) << Log();
        ASSERT_TRUE(ReachFirstBoard(screen)) << Log();
        // The lock is written in the frame after the level takes it.
        ASSERT_TRUE(Eventually([&] { return StoredLives(home.Path()) == "5 locked"; }))
            << StoredLives(home.Path());
        game.Kill();
    }

    ChildProcess game(Command(screen.Name()));
    ASSERT_TRUE(screen.FindWindow("Jamjar Trail")) << Log();
    ASSERT_TRUE(Eventually([&] { return ShowsBlueberry(screen.Capture()); })) << Log();
    EXPECT_TRUE(Eventually([&] { return StoredLives(home.Path()) == "4"; }))
        << StoredLives(home.Path());
    screen.CloseWindow();
    EXPECT_EQ(game.Wait(), 0) << Log();
}

TEST_F(Executable, SaysSoAndFailsWithoutADisplay) {
    EXPECT_EQ(ChildProcess(Command("")).Wait(), 1);
    EXPECT_THAT(Log(), HasSubstr("display"));
}

} // namespace
} // namespace Kovalt
