#include "engine/image/image.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// The chain mode as a phone shows it, drawn.
class ChainPicture : public BoardGame {
protected:
    ChainPicture() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}
};

// A finger that has drawn five blueberries into a bend and holds still: the cord runs between
// them in their colour, and the first one shows the bomb that the path would leave.
TEST_F(ChainPicture, ShowsTheCordOfAPathInItsColourBetweenItsChips) {
    Build(
        {
            "P O C W N A P", //
            "N A P O C W N", //
            "C W P O P O C", //
            "P O B B B A P", //
            "N A P O B W N", //
            "C R R O B O C", //
            "P O C R N A P", //
        },
        {.gameplay = "Chain"});
    ASSERT_TRUE(Settle());
    const std::vector<int2> path{{2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}};
    platform->TouchDown(ScreenPoint(path.front()));
    Frame();
    for (const int2 cell : path) {
        platform->TouchMove(ScreenPoint(cell));
        Frame(2);
    }
    Frame(30);
    const auto mode = std::dynamic_pointer_cast<MatchChainGameplay>(gameplay);
    ASSERT_EQ(mode->SelectedSlots().size(), path.size());
    const Image picture = platform->Capture();
    KeepPicture(picture, "chain_mid_draw");

    const auto pixel = [&picture](Vector2 point) {
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    };
    // Half way between two chips of the path, where no fruit covers it.
    EXPECT_THAT(pixel(ScreenPoint(Vector2(3.5f, 3))), IsColor("2f7cf0", 40));
    EXPECT_THAT(pixel(ScreenPoint(Vector2(4, 1.5f))), IsColor("2f7cf0", 40));
    // And nowhere between chips that are not in it.
    EXPECT_THAT(pixel(ScreenPoint(Vector2(1.5f, 3))), testing::Not(IsColor("2f7cf0", 40)));
    platform->TouchUp(ScreenPoint(path.back()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
}

} // namespace
} // namespace KMatchThree
