#include "tools/playtest/play_game.h"

#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/button.h"
#include "framework/labels/label_format.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/meta/initial_point.h"
#include "game/meta/level_progress.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/dialogue/dialogue.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/level_run.h"
#include "tools/playtest/mode_bots.h"
#include "tools/playtest/road.h"

#include <fmt/format.h>

namespace KMatchThree::Playtest {
namespace {

// Two minutes of play: more than any turn or the longest bonus takes.
constexpr int turnBudget = 7200;
// More than any level allows.
constexpr int moveBudget = 500;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// The dialogue's button while a line waits for a tap; none otherwise.
Handle<Button> WaitingLine() {
    const Handle<Button> button = Behaviour::GetByID<Button>(Dialogue::tapButtonID);
    return button && button->Object().IsActiveInHierarchy() ? button : Handle<Button>();
}

// Taps the waiting line on, as a player does, and waits until the button is put away. A dialogue
// is no move of the bot's: the caller counts none for it. A tap that lands while something passes
// over the button is tried again, as a player would.
void TapLine(HeadlessGame& game, const Handle<Button>& button) {
    bool taken = false;
    Subscription listener = button->onClick.AddListener([&taken] { taken = true; });
    for (int tries = 0; !taken && WaitingLine() == button; ++tries) {
        if (tries == 10)
            throw GameFault("the dialogue's button took no tap");
        game.FrameUntil(&HeadlessGame::PagesAreStill, 600, "the pages over the dialogue");
        game.Tap(button->Object());
    }
    game.FrameUntil([] { return !WaitingLine(); }, 600, "the dialogue's next line");
}

bool IsEndPage(const std::string& page) {
    return page == "LevelComplete" || page == "LevelFailed";
}

// The progress that a won level leaves, and that a lost one does not.
void CheckProgress(const LevelScriptOrdered& level, bool won, int score) {
    const auto progress = Meta::LevelProgressModule::Get();
    const auto world = progress->GetWorldPropgress(level.worldName, false);
    const int kept = world ? world->GetBestScore(level.ID) : 0;
    if (won && kept != score)
        throw GameFault(fmt::format("level {} was won with {} points, but its best score is {}",
                                    level.order, score, kept));
    if (!won && kept != 0)
        throw GameFault(
            fmt::format("level {} was lost, but its best score is {}", level.order, kept));
    if (won && progress->successCount < 1)
        throw GameFault(fmt::format("level {} was won, but no win is counted", level.order));
}

// Out of the level by the end card, back to the map; after a win with a level to follow, onto
// that level's card.
void Leave(HeadlessGame& game, Road& road, const std::shared_ptr<LevelScriptOrdered>& next) {
    road.TapButton(next ? "Bind.Next" : "Bind.Close");
    const std::string page = next ? "LevelSelected" : "Map";
    game.FrameUntil(
        [&page] {
            const auto map = Road::MapSpace();
            return !Road::LevelSpace() && map && map->IsEnabled() &&
                   HeadlessGame::CurrentPage() == page && HeadlessGame::PagesAreStill();
        },
        1200, fmt::format("page \"{}\" over the map, with the level gone", page));
    if (!next)
        return;
    const auto number = Behaviour::GetByID<LabelFormat>("LevelNumber");
    const std::string shown = number ? number->GetWord("value").value_or("") : "";
    if (shown != std::to_string(next->order))
        throw GameFault(fmt::format("\"Next\" opened the card of level \"{}\", not of level {}",
                                    shown, next->order));
}

} // namespace

GameResult PlayGame(const GameOrder& order) {
    HeadlessGame game({.seed = order.seed});
    game.Launch();
    game.FrameUntil(&Meta::InitialPoint::IsLevelsLoaded, 600, "the level list");
    Road road(game);
    const auto level = order.level > 0 ? Road::Level(order.level) : nullptr;
    if (level)
        Road::ReachLevel(order.level);
    road.OpenMap();
    std::shared_ptr<Space> space;
    if (level) {
        road.SelectLevel(order.level);
        space = road.StartLevel();
    } else {
        space = road.StartLevelFile(order.levelFile);
    }
    road.PassBoosters();

    LevelRun run(space);
    ModeBots bots(order.bot, order.seed);
    // The moves left when the goals of the board played last were reached: a level of two boards
    // ends on the second board's.
    int movesLeftAtGoals = -1;
    std::shared_ptr<Field> goalsBoard;
    std::string page;
    // The board and its count of turns before the last move.
    std::shared_ptr<Field> movedOn;
    int turnsBefore = 0;
    for (;;) {
        const auto isTurnOrEnd = [&] {
            if (run.AreBoardGoalsReached() && goalsBoard != run.Board()) {
                goalsBoard = run.Board();
                movesLeftAtGoals = std::max(run.MovesLeft(), 0);
            }
            page = HeadlessGame::CurrentPage();
            if (!HeadlessGame::PagesAreStill())
                return false;
            if (WaitingLine())
                return true;
            return IsEndPage(page) || (page == "Field" && run.IsWaitingForMove());
        };
        try {
            game.FrameUntil(isTurnOrEnd, turnBudget, "the next turn or the level's end");
        } catch (const GameFault& fault) {
            throw GameFault(
                fmt::format("after move {}: {}\n{}", run.Moves(), fault.what(), run.Report()));
        }
        if (IsEndPage(page))
            break;
        if (const Handle<Button> line = WaitingLine()) {
            try {
                TapLine(game, line);
            } catch (const GameFault& fault) {
                throw GameFault(
                    fmt::format("after move {}: {}\n{}", run.Moves(), fault.what(), run.Report()));
            }
            continue;
        }

        const auto board = run.Board();
        const auto gameplay = board ? board->Gameplay() : nullptr;
        std::vector<std::string> broken;
        if (!gameplay)
            broken.emplace_back("the level has no board");
        else if (movedOn == board && gameplay->Turns() == turnsBefore)
            broken.emplace_back("the last move of the bot made none");
        else if (run.Moves() == moveBudget)
            broken.push_back(fmt::format("the level has not ended in {} moves", moveBudget));
        else
            broken = run.BrokenRules();
        if (const auto map = Road::MapSpace(); map && map->IsEnabled())
            broken.emplace_back("the map is enabled under the level");
        if (!broken.empty())
            throw GameFault(
                fmt::format("after move {}: {}\n{}", run.Moves(), Joined(broken), run.Report()));

        movedOn = board;
        turnsBefore = gameplay->Turns();
        if (!bots.Move(run, game.Finger()))
            throw GameFault(
                fmt::format("after move {}: the board waits for a move, but its bot finds none\n{}",
                            run.Moves(), run.Report()));
    }

    GameResult result;
    result.won = page == "LevelComplete";
    result.stars = result.won ? run.Stars() : 0;
    result.movesLeft = result.won ? std::max(movesLeftAtGoals, 0) : 0;
    result.moves = run.Moves();
    result.score = run.Points();
    const auto ordered = std::dynamic_pointer_cast<LevelScriptOrdered>(
        space->GetContext()->GetArgument<LevelScriptBase>());
    if (ordered)
        CheckProgress(*ordered, result.won, result.score);
    Leave(game, road, result.won && ordered ? Meta::PuzzleSpace::GetNextLevel() : nullptr);
    return result;
}

} // namespace KMatchThree::Playtest
