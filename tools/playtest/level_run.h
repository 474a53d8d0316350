#pragma once

#include "engine/core/event.h"
#include "game/gameplay/match_three_gameplay.h"
#include "tools/play/fingers.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Spaces {
class CameraOperator;
class Space;
} // namespace Kovalt::inline Spaces

namespace KMatchThree::inline Core {
class Field;
class LevelLimitation;
class Score;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Playtest {

// The level that a level space plays, as the tool sees it: its board (a level may build several,
// one after the other), the turn loop, the level's score and the moves left. It plays through
// touches on the level's camera, and counts the points that the score announces from the moment
// it is made, which is before the first board.
class LevelRun {
public:
    // Raises a GameFault when the space has no level script events or no camera operator.
    explicit LevelRun(std::shared_ptr<Space> space);

    // The live board built last, or null.
    std::shared_ptr<Field> Board() const;
    // Its gameplay when that is the swap mode, or null.
    std::shared_ptr<MatchThreeGameplay> Gameplay() const;

    // The level's limitations, in the order of its space.
    std::vector<std::shared_ptr<LevelLimitation>> Limitations() const;
    // Made by this run.
    int Moves() const { return moves; }
    // What the limitations leave; -1 for a level without one.
    int MovesLeft() const;
    int Points() const;
    int Stars() const;

    // Whether the board waits for the player's move, standing still with every chip at rest.
    bool IsWaitingForMove() const;
    // Whether the board is the level's last, after which no other is built.
    bool IsLastBoard() const;
    // Whether the board's turn loop has found its goals reached.
    bool AreBoardGoalsReached() const;
    // Whether the level is won: the goals of its last board are reached.
    bool AreGoalsReached() const;

    // Swipes the move's first chip towards its second.
    void Swipe(const MatchThreeGameplay::Move& move, const Play::Finger& finger);
    // Draws a path of the chain mode through the centres of its cells.
    void Draw(const std::vector<int2>& path, const Play::Finger& finger);
    // Taps the chip of the cell.
    void Tap(int2 cell, const Play::Finger& finger);
    // Each rule that a board waiting for a move breaks, in words.
    std::vector<std::string> BrokenRules() const;
    // The turn loop and the board, for a report.
    std::string Report() const;

private:
    std::shared_ptr<Core::Score> LevelScore() const;

    std::shared_ptr<Space> space;
    std::shared_ptr<CameraOperator> cameraOperator;
    Subscription pointsWatch;
    int announced = 0;
    int moves = 0;
};

} // namespace KMatchThree::Playtest
