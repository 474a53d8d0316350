/*
 * Offers tests a gameplay whose move is a single tap on a cell. The tap handler queues the cell
 * and calls OnNextTurn, and Matching later empties that queue through Strike, which hits each slot
 * and scores it. Register and the item text both name Test.Hammer and have to agree.
 */
#pragma once

#include "framework/controls/touch_control.h"
#include "game/board/color_bake.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/game_module.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "tests/support/board_game.h"

#include <cmath>
#include <deque>

namespace KMatchThree::PlayTesting {

// A gameplay in which a tap is the move: it strikes the tapped cell as a match of one would, so
// that its neighbours take their near hits, and the board then falls as after any match.
struct Hammer : LevelGameplay {
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
    Routine Matching() override { return Strike(); }
    bool IsThereAnyPotentialTurns() override { return true; }
    bool IsThereAnySolutions() override { return false; }
    using LevelGameplay::ClearControl;
    using LevelGameplay::SetupControl;
    void SetupControl(TouchControl& touchControl) override {
        clicks = touchControl.onTouchClick.Subscribe([this](const TouchStory& story) {
            // Taps made while the board is busy are dropped, not kept for later.
            if (!IsWaitingForPlayerTurn())
                return;
            const int2 cell = CellAt(story.currentWorldPosition);
            // A tap on a hole or beside the board spends no turn, and Strike can rely on each
            // queued cell having a slot when it calls at().
            if (!GetSlots()->all.contains(cell))
                return;
            struck.push_back(cell);
            OnNextTurn();
        });
    }
    void ClearControl(TouchControl& /*touchControl*/) override { clicks = {}; }

    // Floor matters left of and below the board: -0.3 becomes -1, where a plain cast would give 0
    // and strike the first column.
    int2 CellAt(Vector2 world) const {
        const Vector3 local = GetField()->Root()->InverseTransformPoint({world.x, world.y, 0});
        return {static_cast<int>(std::floor(local.x / Slot::Offset)),
                static_cast<int>(std::floor(local.y / Slot::Offset))};
    }

    Routine Strike() {
        while (!struck.empty()) {
            const auto slot = GetSlots()->all.at(struck.front());
            struck.pop_front();
            const auto hit =
                std::make_shared<HitContext>(*GetField()->GetContext(), slot, HitReason::Matching);
            slot->HitAndScore(hit);
        }
        // Strike waits for nothing on its way, so all queued blows land in one step.
        co_return;
    }

    static void Register() { GameModule().AddClass<Hammer, LevelGameplay>("Test.Hammer"); }
    static constexpr auto item =
        "{type: Test.Hammer, ID: Hammer, hintDelay: 0, slotRenderer: Slots}";

    std::deque<int2> struck;
    Subscription clicks;
};

} // namespace KMatchThree::PlayTesting
