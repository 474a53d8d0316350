#include "engine/ui/canvas.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/pages/page.h"
#include "game/board/field.h"
#include "game/gameplay/level_gameplay.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/board_game.h"

namespace KMatchThree::Meta {
namespace {

// The level run of a real level: its script builds a board of the shipped catalogue, which the
// player moves on through the level's own camera operator.
class LevelBoard : public BoardGame {
protected:
    LevelBoard()
        : BoardGame({}, {}, {}, R"({type: Page, ID: Loading, defaultMode: 2},
            {type: Page, ID: Field, defaultMode: 0}, {type: Page, ID: Map, defaultMode: 2})") {
        // Only the level run's own space plays.
        space->Destroy();
        space = nullptr;
        Frame();
    }

    std::shared_ptr<LevelScriptOrdered> Script() const {
        auto script = std::make_shared<LevelScriptOrdered>();
        script->ID = "1";
        script->worldName = "Orchard";
        script->order = 1;
        SetColours(*script, {});
        const auto begin = std::make_shared<OnLaunchNode>();
        begin->id = 1;
        const auto build = std::make_shared<BuildLevelNode>();
        build->id = 2;
        build->level = LevelOf(rows, {});
        script->AddNode(begin);
        script->AddNode(build);
        script->Connect(begin->outputPort, build->triggerPort);
        return script;
    }

    // Takes the board and camera of a new level space as the harness's own, once the board has
    // come in.
    void TakeLevel() {
        ASSERT_TRUE(FrameUntil(
            [this] {
                const auto level = Space::Find<PuzzleSpace>();
                const auto board =
                    level && level != space ? level->GetContext()->Get<Field>() : nullptr;
                if (!board || !board->Gameplay())
                    return false;
                space = level;
                field = board;
                gameplay = board->Gameplay();
                return true;
            },
            600));
        cameraOperator = space->GetContext()->Get<CameraOperator>();
        ObjectAt("BoardScreen")
            .GetComponent<Canvas>()
            ->SetCamera(cameraOperator->GetCamera()->EngineCamera());
        Settle();
    }

    std::vector<std::string> rows = {
        "R B G Y", //
        "Y Y B G", //
        "B R Y R", //
        "G B R G", //
    };
};

TEST_F(LevelBoard, ALevelBuildsItsBoardTakesMovesAndEndsItOnARestart) {
    PuzzleSpace::Start(Script());
    TakeLevel();
    EXPECT_EQ(Page::GetCurrent()->ID(), "Field");

    // The yellow of the third row up to the two of the second.
    const std::vector<std::string> before = Grid();
    Swipe({2, 1}, {2, 2});
    Settle();
    EXPECT_NE(Grid(), before);
    EXPECT_EQ(gameplay->Turns(), 1);

    const auto first = field;
    PuzzleSpace::Restart();
    TakeLevel();
    EXPECT_FALSE(first->IsAlive());
    EXPECT_NE(field, first);
    EXPECT_EQ(gameplay->Turns(), 0);
}

} // namespace
} // namespace KMatchThree::Meta
