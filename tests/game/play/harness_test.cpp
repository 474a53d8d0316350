/*
 * Tests the board fixture itself, so that other tests can rely on its grids, touches and failure
 * reports. Picker stands in for a real mode: it subscribes to the end of each touch and records
 * the cells where the finger began and ended. Harness registers it and builds boards with it, and
 * the tests compare its records with the cells they aimed at.
 */
#include "engine/core/console.h"
#include "framework/controls/touch_control.h"
#include "framework/pages/page.h"
#include "game/board/color_bake.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/game_module.h"
#include "game/gameplay/level_gameplay.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <cmath>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

// A gameplay that writes down the cells under a finger's first and last world points, read back
// through the board's own transform, and never ends its wait for a move.
struct Picker : LevelGameplay {
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
    // No touch here starts a turn, so there is nothing to match and an empty routine will do.
    Routine Matching() override { return {}; }
    bool IsThereAnyPotentialTurns() override { return true; }
    bool IsThereAnySolutions() override { return false; }
    using LevelGameplay::ClearControl;
    using LevelGameplay::SetupControl;
    void SetupControl(TouchControl& touchControl) override {
        touches = touchControl.onTouchEnd.Subscribe([this](const TouchStory& story) {
            // A touch without a recorded point is read as the world origin, so both lists grow
            // together and stay in step.
            begins.push_back(CellAt(story.beginWorldPosition.value_or(Vector2())));
            ends.push_back(CellAt(story.endWorldPosition.value_or(Vector2())));
        });
    }
    void ClearControl(TouchControl& /*touchControl*/) override { touches = {}; }

    // Gives a cell even where the board has no slot, so a touch that goes astray shows up as a
    // wrong cell in the lists.
    int2 CellAt(Vector2 world) const {
        const Vector3 local = GetField()->Root()->InverseTransformPoint({world.x, world.y, 0});
        return {static_cast<int>(std::floor(local.x / Slot::Offset)),
                static_cast<int>(std::floor(local.y / Slot::Offset))};
    }

    Subscription touches;
    std::vector<int2> begins;
    std::vector<int2> ends;
};

class Harness : public BoardGame {
protected:
    Harness()
        : BoardGame("{type: Test.Picker, ID: Picker, hintDelay: 0}",
                    [] { GameModule().AddClass<Picker, LevelGameplay>("Test.Picker"); }) {}

    void Build(const std::vector<std::string>& rows) {
        BoardGame::Build(rows, {.gameplay = "Picker"});
        // Build has to run before a test reads picker; the cast fails if the board was built with
        // some other gameplay.
        picker = std::dynamic_pointer_cast<Picker>(gameplay);
        ASSERT_TRUE(picker);
    }

    std::shared_ptr<Picker> picker;
};

TEST_F(Harness, BuildsTheGridItReadsBackAndPlacesTheBoardOffTheOriginAndScaled) {
    const std::vector<std::string> rows = {
        "R B G _ _", //
        "O 3 . H _", //
        "C 2 1 _ _", //
        "W N A R B", //
    };
    Build(rows);
    ASSERT_TRUE(Settle());
    // The hamper covers its own cell and those above, to the right and diagonally between, so all
    // four read back as #. The _ cells it does not cover stay empty.
    EXPECT_EQ(Grid(),
              (std::vector<std::string>{"R B G # #", "O 3 . # #", "C 2 1 _ _", "W N A R B"}));
    const Vector3 place = field->Root()->LocalPosition();
    const float scale = field->Root()->LocalScale().x;
    // If the board lay at the origin at full size, a touch that skipped its transform would still
    // hit the right cell and the touch test would prove little.
    EXPECT_GT(std::abs(place.x) + std::abs(place.y), .5f);
    EXPECT_GT(std::abs(scale - 1), .05f);
}

TEST_F(Harness, TouchesReachTheCellsTheyAreAimedAtThroughTheRealTouchControl) {
    Build({
        "R B G Y P R", //
        "O C W N A B", //
        "R B G Y P R", //
        "O C . N A B", //
        "R B G Y P R", //
    });
    ASSERT_TRUE(Settle());
    Tap({4, 3});
    Swipe({0, 0}, {1, 0});
    Swipe({5, 4}, {5, 3});
    // A tap begins and ends in the same cell, while the swipes go one cell right along the bottom
    // row and one cell down from the top right corner.
    EXPECT_THAT(picker->begins, ElementsAre(int2(4, 3), int2(0, 0), int2(5, 4)));
    EXPECT_THAT(picker->ends, ElementsAre(int2(4, 3), int2(1, 0), int2(5, 3)));
}

TEST_F(Harness, FailsOnALoggedErrorAndReportsWhatHoldsTheTurnBack) {
    Build({"R B G", "B G R"});
    ASSERT_TRUE(Settle());
    // The macro takes in the failure it expects, so this passes only if the fixture turns the
    // logged error into a failure with that text.
    EXPECT_NONFATAL_FAILURE(
        {
            Console::Error("the jam has set");
            Frame();
        },
        "the jam has set");

    // A page token held over a move keeps the next wait from beginning.
    const auto pagesWait = Page::NewActiveAnimation();
    // Raised by hand because Picker never makes a move of its own.
    field->Events()->onMoveSuccess.Raise();
    // The token is still held here, so 30 frames cannot be enough, and the report must name the
    // page tokens as what is out.
    EXPECT_NONFATAL_FAILURE(Settle(30), "page tokens: out");
}

} // namespace
} // namespace KMatchThree
