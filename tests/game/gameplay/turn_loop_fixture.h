#pragma once

#include "../board/board_records.h"
#include "framework/controls/touch_control.h"
#include "game/board/color_bake.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/reactions.h"
#include "game/scripts/level_goal.h"
#include "game/scripts/level_limitation.h"
#include "tests/support/space_fixture.h"

#include <algorithm>
#include <deque>

// A row of beads on a board whose gameplay destroys what the test tells it to.
namespace KMatchThree::GameplayTesting {

using namespace BoardTesting;

// A gameplay whose every matching pass destroys the next group of cells it was given, taking a pool
// ticket for as long as the destruction lasts, and whose moves and ready matches the test decides.
struct Mode : LevelGameplay {
    // The test colours the chips itself once the board is built.
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
    Routine Matching() override { return Resolve(); }
    Routine Resolve();
    bool IsThereAnyPotentialTurns() override { return !potential || potential(*this); }
    bool IsThereAnySolutions() override { return solutions && solutions(*this); }
    void ShowHint() override { ++hints; }
    void HideHint() override { ++hidden; }
    bool AllowExternalTasks() const override { return !swapping; }
    using LevelGameplay::ClearControl;
    using LevelGameplay::SetupControl;
    void SetupControl(TouchControl& touchControl) override { bound.push_back(&touchControl); }
    void ClearControl(TouchControl& touchControl) override { released.push_back(&touchControl); }

    // The colour of the chip at the cell, -1 for none.
    int ColourAt(int x, int y = 0) const;

    std::deque<std::vector<int>> matches;
    // While set, a destruction goes on.
    bool holdMatching = false;
    bool swapping = false;
    std::function<bool(Mode&)> potential;
    std::function<bool(Mode&)> solutions;
    int hints = 0;
    int hidden = 0;
    std::vector<const TouchControl*> bound;
    std::vector<const TouchControl*> released;
};

// A once-a-turn reaction that answers with the results it is given, one list for each run.
struct Echo : Reaction {
    int GetPriority() const override { return priority; }
    Type GetReactionType() const override { return type; }
    Routine React() override;

    int priority = 1;
    Type type = Type::Match;
    std::deque<std::vector<Reactor::Result>> runs;
    std::vector<std::string>* trace = nullptr;
    std::string name = "echo";
};

struct Aim : LevelGoal {
    bool IsComplete() override { return complete; }
    bool IsFailed() const override { return failed; }
    std::string GetCounterValue() override { return {}; }
    std::shared_ptr<const Sprite> GetIcon() const override { return nullptr; }

    bool complete = false;
    bool failed = false;
};

struct MoveLimit : LevelLimitation, IFailReason {
    bool AllowToMove() const override { return moves > 0; }
    int GetUnits(int max) const override { return std::min(moves, max); }
    void OnMove() override { --moves; }
    void UpdateCounter(LevelLimitationBody& /*body*/) override {}
    std::string GetFailReason() override { return "out of moves"; }

    int moves = 5;
};

class TurnLoop : public BoardRecords {
protected:
    // With the scene given to the launch.
    explicit TurnLoop(std::string scene = {});
    ~TurnLoop() override;

    // A row of chips with the colours given, from x = 0.
    void Build(const std::vector<int>& colours) { Build(std::vector<std::vector<int>>{colours}); }
    // Rows of chips, the top one first; -1 is an empty slot. The board's clock stands at 1 s, and
    // with a falling model the board lets chips fall.
    void Build(const std::vector<std::vector<int>>& rows,
               std::shared_ptr<ChipPhysic> physic = nullptr);
    void Step(int count = 1);
    // Steps until the condition holds, at most the count of steps; false when it never did.
    bool StepUntil(const std::function<bool()>& condition, int count = 50);
    // Until the loop waits for the player's move.
    bool Settle() {
        return StepUntil([this] { return mode->IsWaitingForPlayerTurn(); });
    }
    // The names of the sounds played so far, in order.
    std::vector<std::string>& Heard() const { return platform->Speakers().effects; }

    std::shared_ptr<SpaceTesting::Orchard> space;
    std::shared_ptr<Field> field;
    std::shared_ptr<Mode> mode;
    // The classes of the tasks in the order they started.
    std::vector<std::string> tasks;
    std::vector<Subscription> subscriptions;
};

} // namespace KMatchThree::GameplayTesting
