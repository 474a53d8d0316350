#include "engine/image/image.h"
#include "game/board/field.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace KMatchThree {
namespace {

// The tap mode as a phone shows it, drawn.
class TapPicture : public BoardGame {
protected:
    TapPicture() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}
};

// An L of five strawberries would make a bomb, and shows its sign; the pair of strawberries on the
// right would not.
TEST_F(TapPicture, ShowsTheSignOfTheBombOverTheGroupThatWouldMakeIt) {
    Build(
        {
            "P O C W N A", //
            "R A P O C W", //
            "R W N A P O", //
            "R O C W R R", //
            "R R R O N A", //
        },
        {.gameplay = "Tap", .generators = false});
    ASSERT_TRUE(Settle());
    // The sign fades in over half a second of unscaled time.
    Frame(45);
    const Image picture = platform->Capture();
    KeepPicture(picture, "tap_board_overlay");

    const auto pixel = [&](int2 cell) {
        const Vector2 point =
            ScreenPoint(Vector2(static_cast<float>(cell.X()), static_cast<float>(cell.Y())) +
                        Vector2(.15f, .15f));
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    };
    // Alike but for the rounding of the scaled board.
    const auto alike = [&](int2 a, int2 b) {
        const Color32 one = pixel(a);
        const Color32 other = pixel(b);
        return std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b) <
               12;
    };
    EXPECT_TRUE(alike({4, 1}, {5, 1})) << "the pair looks alike";
    EXPECT_FALSE(alike({0, 0}, {4, 1})) << "the group's fruit wears the sign";
    EXPECT_TRUE(alike({0, 0}, {1, 0})) << "every fruit of the group wears the same sign";
}

} // namespace
} // namespace KMatchThree
