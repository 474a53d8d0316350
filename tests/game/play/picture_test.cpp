#include "engine/image/image.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/gameplay/match_three_gameplay.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// The game as a phone shows it, drawn.
class BoardPicture : public BoardGame {
protected:
    BoardPicture() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}
};

// A board with a hole in its middle, on which a finger that runs up and a little to the right
// lifts a strawberry into a row of four.
TEST_F(BoardPicture, ShowsAMatchInMidFlightAroundAHole) {
    Build({
        "P O C W N A P", //
        "N A P O C W N", //
        "C W . . P O C", //
        "P O . . N A P", //
        "N A P O C W N", //
        "C R R B R O C", //
        "P O C R N A P", //
    });
    ASSERT_TRUE(Settle());
    int matched = 0;
    const Subscription matches = field->Events()->onMatchSoultion.Subscribe(
        [&matched](MatchThreeGameplaySolution&) { ++matched; });
    SwipeBy({3, 0}, Vector2(.3f, .9f));
    ASSERT_TRUE(FrameUntil([&matched] { return matched > 0; }, 60)) << Report();
    // The cells light up, the fruit bursts and the points rise.
    Frame(20);
    const Image picture = platform->Capture();
    KeepPicture(picture, "board_mid_match");

    // Screen points count from the bottom, the picture's rows from the top.
    const auto pixel = [&picture](Vector2 point) {
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    };
    // The hole shows the sky through the board, and the cells around it are tiled in turn.
    EXPECT_THAT(pixel(ScreenPoint(Vector2(2.5f, 3.5f))), IsColor("7cd0f8", 8));
    const Vector2 corner(-.4f, .4f);
    EXPECT_THAT(pixel(ScreenPoint(Vector2(0, 6) + corner)), testing::Not(IsColor("7cd0f8", 8)));
    EXPECT_NE(pixel(ScreenPoint(Vector2(0, 6) + corner)),
              pixel(ScreenPoint(Vector2(1, 6) + corner)));
    EXPECT_EQ(pixel(ScreenPoint(Vector2(0, 6) + corner)),
              pixel(ScreenPoint(Vector2(1, 5) + corner)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
}

} // namespace
} // namespace KMatchThree
