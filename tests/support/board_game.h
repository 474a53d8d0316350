#pragma once

#include "game/board/level.h"
#include "tests/support/game_test.h"
#include "tools/play/fingers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Engine {
class Canvas;
} // namespace Kovalt::inline Engine

namespace Kovalt::inline Spaces {
class CameraOperator;
class Space;
} // namespace Kovalt::inline Spaces

namespace KMatchThree::inline Core {
class Chip;
class Field;
class LevelGameplay;
class LevelScriptBase;
class LevelScriptEvents;
class Score;
class Slot;
} // namespace KMatchThree::inline Core

namespace KMatchThree {

// The whole game, headless, with one level space whose board is built from rows of characters and
// played by touches on the screen. Every frame fails the test on a logged error.
//
// The rows are those of a level's board (Levels::BoardGrid, which also reads the shipped levels).
// The grid reads back the same, with '#' for the cells that a hamper covers and '*' for any other
// content.
class BoardGame : public GameTest {
public:
    // How the level of a grid is set up. `adjust` may change the level before the board is built.
    struct Setup {
        std::string gameplay = "Swap";
        std::string physic = "Straight";
        // A chip generator over every slot of the top row, which refills the board.
        bool generators = true;
        // How many colours the level has: the first ones of the letters above. A letter past
        // them names no colour of the level.
        int colours = 10;
        std::int64_t seed = 7;
        std::function<void(Level&)> adjust;
        // Off, Build returns as the board begins to slide in, before the turn loop starts.
        bool settle = true;
    };

    // `items` are added to the shipped catalogue, in the text format of its items, and `classes`
    // registers the test's own classes that they name, before the game is launched. `pages` are
    // added to the shipped pages in the same way, after them, so that a shipped page of an ID
    // stands before a test's page of that ID.
    explicit BoardGame(const std::string& items = {}, const std::function<void()>& classes = {},
                       HeadlessOptions options = {}, const std::string& pages = {});
    ~BoardGame() override;

    // Destroys the level's space, if any, and makes a new one with its camera and operator, as a
    // new level run does.
    void NewSpace();

    // The level of the rows, as the game would store it.
    std::shared_ptr<Level> LevelOf(const std::vector<std::string>& rows, const Setup& setup) const;
    // Gives the script the colours of the setup: the first ones of the palette, so that a grid's
    // letters are the board's.
    void SetColours(LevelScriptBase& script, const Setup& setup) const;
    // Plays the script as the level run does: a score of its thresholds and its extensions join
    // the space, the player's attention is answered with `attentionPage`, and the script is
    // launched. Each board that its nodes build becomes `field`, with its `gameplay`, as it joins
    // the space.
    void Play(const std::shared_ptr<LevelScriptBase>& script);
    // Builds the board in the level space, slides it into its area and starts the turn loop. The
    // board's slide holds the pages, as in the game.
    void Build(const std::vector<std::string>& rows, const Setup& setup);
    void Build(const std::vector<std::string>& rows) { Build(rows, Setup{}); }

    // One frame at the test's delta; fails on every error logged in it.
    void Frame(int count = 1);
    // Frames until the turn loop waits for the player's move with every chip at rest in its slot,
    // or until the level has ended. After the budget it fails with the state of the turn loop.
    bool Settle(int budget = 0);
    // Frames until the condition holds, at most the budget; false when it never did.
    bool FrameUntil(const std::function<bool()>& condition, int budget);
    bool IsSettled() const;
    // The current task, the queue, the matching pool, the moving chips and the pages.
    std::string Report() const;

    // Where the centre of the cell lies on the screen, through the board's and the camera's
    // transforms.
    Vector2 ScreenPoint(int2 cell) const;
    // The same for a point given in cells from the centre of cell (0, 0).
    Vector2 ScreenPoint(Vector2 cells) const;
    // A finger that lands on the first cell, drags to the second over a few frames and lifts.
    void Swipe(int2 from, int2 to);
    // The same, dragging by the offset in cells, in any direction.
    void SwipeBy(int2 from, Vector2 offset);
    // A finger that lands on the first cell, drags through the others, a frame a half cell, and
    // lifts on the last.
    void Draw(const std::vector<int2>& cells);
    // A finger that lands on the cell and lifts two frames later.
    void Tap(int2 cell);

    std::shared_ptr<Slot> At(int2 cell) const;
    std::shared_ptr<Chip> ChipAt(int2 cell) const;
    // The colour ID of the chip in the cell, -1 for none.
    int ColourAt(int2 cell) const;
    // The board in the characters of the grid: colours, crates by layers, '#' for any other block,
    // '_' for an empty slot and '.' for no slot.
    std::vector<std::string> Grid() const;
    std::vector<std::shared_ptr<Chip>> Chips() const;
    // Every bit of the board as the grid shows it, with the score and the number of moves.
    std::uint64_t Hash() const;

    float delta = 1.f / 60;
    // The page that Play shows when the level wants the player.
    std::string attentionPage = "Field";
    // Frames that Settle allows when it is given none: a minute of play.
    int settleBudget = 3600;
    std::shared_ptr<Space> space;
    std::shared_ptr<CameraOperator> cameraOperator;
    std::shared_ptr<Field> field;
    std::shared_ptr<LevelGameplay> gameplay;
    std::shared_ptr<Score> score;
    // The level run's hub, as the level's script gives it to the space, and the sum of the points
    // that it was told of.
    std::shared_ptr<LevelScriptEvents> scriptEvents;
    int announcedPoints = 0;

private:
    // A finger whose frames fail the test on a logged error.
    Play::Finger Finger();

    Handle<Canvas> screenCanvas;
    Subscription pointsWatch;
    Subscription attentionWatch;
    Subscription boardWatch;
};

} // namespace KMatchThree
