/*
 * Watches and plays one level through its space. Queries look up the board, score or limitations
 * in the space's context on each call, so the answers follow a level that replaces its board
 * midway. Gestures turn cell coordinates into screen points through the level's camera, hand them
 * to a finger and count one move each. Points announced by the script's event are summed apart
 * from the score, so that BrokenRules can hand the sum to the shared rule check.
 */
#include "tools/playtest/level_run.h"

#include "framework/cameras/camera_operator.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/gameplay/score.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script.h"
#include "tools/play/board_rules.h"
#include "tools/play/board_watch.h"
#include "tools/play/fingers.h"
#include "tools/playtest/headless_game.h"

#include <limits>

namespace KMatchThree::Playtest {

LevelRun::LevelRun(std::shared_ptr<Space> space) : space(std::move(space)) {
    // The parameter hides the member of the same name and has been moved from, so the body has to
    // say this->space.
    const auto context = this->space->GetContext();
    // The handler adds to a member through this, so the run must stay where it is for as long as
    // the subscription lives.
    if (const auto events = context->GetArgument<LevelScriptEvents>())
        pointsWatch = events->onAddScore.Subscribe([this](int points) { announced += points; });
    else
        throw GameFault("the level's space has no level script events");
    cameraOperator = context->Get<CameraOperator>();
    if (!cameraOperator)
        throw GameFault("the level's space has no camera operator");
}

std::shared_ptr<Field> LevelRun::Board() const {
    // A level of several boards adds each when it is built, and kills the one before.
    std::shared_ptr<Field> last;
    // A later match overwrites an earlier one, so of two live boards the one further on in the
    // context's list wins. A board without gameplay is passed over, which lets callers that have
    // checked the board use its gameplay without another check.
    for (const auto& board : space->GetContext()->GetAll<Field>())
        if (board->IsAlive() && board->Gameplay())
            last = board;
    return last;
}

// Null has two meanings here: there is no board, or the board plays in another mode than swapping.
std::shared_ptr<MatchThreeGameplay> LevelRun::Gameplay() const {
    const auto board = Board();
    return board ? std::dynamic_pointer_cast<MatchThreeGameplay>(board->Gameplay()) : nullptr;
}

std::shared_ptr<Score> LevelRun::LevelScore() const {
    return space->GetContext()->Get<Score>();
}

std::vector<std::shared_ptr<LevelLimitation>> LevelRun::Limitations() const {
    return space->GetContext()->GetAll<LevelLimitation>().ToList();
}

int LevelRun::MovesLeft() const {
    // -1 marks that no limitation has been seen. The first one lifts it to 0 before adding, so
    // limitations of 12 and 5 units go -1, 12, 17, and a spent limitation gives 0 and not -1.
    int left = -1;
    for (const auto& limitation : Limitations())
        left = std::max(left, 0) + limitation->GetUnits(std::numeric_limits<int>::max());
    return left;
}

// 0 also when the space holds no score, as with Stars.
int LevelRun::Points() const {
    const auto score = LevelScore();
    return score ? score->Value() : 0;
}

int LevelRun::Stars() const {
    const auto score = LevelScore();
    return score ? score->StarCount() : 0;
}

bool LevelRun::IsWaitingForMove() const {
    const auto board = Board();
    const auto gameplay = board ? board->Gameplay() : nullptr;
    // The null check comes first because a missing board gives a null gameplay, and the later
    // terms use both. A won or lost board is not waiting, even when it stands still.
    return gameplay && !gameplay->IsLevelComplete() && !gameplay->IsLevelFailed() &&
           !board->IsAnimating() && Play::IsSettled(*gameplay, *board);
}

bool LevelRun::IsLastBoard() const {
    const auto board = Board();
    const auto script = space->GetContext()->GetArgument<LevelScriptBase>();
    // Without a script there are no build nodes to compare with, so a board that exists counts as
    // the last one.
    if (!board || !script)
        return board != nullptr;
    // The boards come in the order of their build nodes, so the last of them ends the level.
    const auto builds = script->GetNodes<BuildLevelNode>();
    // The node's board is held weakly. While the first of two boards is played, the last node
    // yields null or another board, and the answer is false; it turns true once that node's own
    // board is the live one.
    return builds.empty() || builds.back()->field.lock() == board;
}

bool LevelRun::AreBoardGoalsReached() const {
    const auto board = Board();
    return board && board->Gameplay()->IsLevelComplete();
}

// On a level of two boards, reaching the goals of the first makes AreBoardGoalsReached true while
// this stays false.
bool LevelRun::AreGoalsReached() const {
    return AreBoardGoalsReached() && IsLastBoard();
}

// Needs a live board, as Draw and Tap do: IsWaitingForMove being true ensures one.
void LevelRun::Swipe(const MatchThreeGameplay::Move& move, const Play::Finger& finger) {
    const auto board = Board();
    const Camera& camera = *cameraOperator->GetCamera()->EngineCamera();
    const Vector2 from(static_cast<float>(move.A.X()), static_cast<float>(move.A.Y()));
    const Vector2 to(static_cast<float>(move.B.X()), static_cast<float>(move.B.Y()));
    // The screen point is worked out anew for each t, from the board and camera as they are then.
    // From cell (2, 3) to (3, 3), t = 0.5 gives the point of (2.5, 3).
    finger.Drag([&](float t) { return Play::OnScreen(*board, camera, from + (to - from) * t); });
    // Counts the gesture, not its effect. PlayGame compares the gameplay's turns to notice one
    // that changed nothing.
    ++moves;
}

void LevelRun::Draw(const std::vector<int2>& path, const Play::Finger& finger) {
    const auto board = Board();
    const Camera& camera = *cameraOperator->GetCamera()->EngineCamera();
    // Unlike in Swipe, all points are fixed before the finger starts, so the path fits only while
    // board and camera keep still.
    std::vector<Vector2> points;
    for (const int2 cell : path)
        points.push_back(Play::OnScreen(
            *board, camera, Vector2(static_cast<float>(cell.X()), static_cast<float>(cell.Y()))));
    finger.DragAlong(points);
    ++moves;
}

void LevelRun::Tap(int2 cell, const Play::Finger& finger) {
    const auto board = Board();
    const Camera& camera = *cameraOperator->GetCamera()->EngineCamera();
    finger.Tap(Play::OnScreen(*board, camera,
                              Vector2(static_cast<float>(cell.X()), static_cast<float>(cell.Y()))));
    ++moves;
}

std::vector<std::string> LevelRun::BrokenRules() const {
    const auto board = Board();
    if (!board)
        return {"the level has no board"};
    std::vector<std::string> broken = Play::BrokenRules(*board->Gameplay(), *board, announced);
    // This compares which score object is used, not its points: two scores with equal points still
    // break the rule.
    if (board->Gameplay()->GetScore() != LevelScore())
        broken.emplace_back("the board counts on a score that is not the level's");
    return broken;
}

std::string LevelRun::Report() const {
    const auto board = Board();
    return board ? Play::Report(*board->Gameplay(), *board) : "no board\n";
}

} // namespace KMatchThree::Playtest
