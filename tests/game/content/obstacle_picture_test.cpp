#include "engine/image/image.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/ladybird.h"
#include "obstacle_board.h"
#include "tests/support/pictures.h"

namespace KMatchThree::ObstacleTesting {
namespace {

// The game as a phone shows it, drawn, with every obstacle on its board.
class ObstaclePictures : public BoardGame {
protected:
    ObstaclePictures() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}

    // Screen points count from the bottom, the picture's rows from the top.
    static Color32 Pixel(const Image& picture, Vector2 point) {
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    }
};

TEST_F(ObstaclePictures, ShowJellyAcornsLadybirdsAndMouldAtWork) {
    Build({"P O C W N A", //
           "N A P O C W", //
           "C W R R B R", //
           "P O C B N A", //
           "N A P O C W", //
           "C W N A P O"},
          {.adjust = [](Level& level) {
              Place(level, {{{4, 4}, "Acorn"},
                            {{1, 0}, "Basket"},
                            {{4, 0}, "Basket"},
                            {{2, 1}, "Ladybird"},
                            {{0, 3}, "Mould"},
                            {{0, 4}, "Mould"},
                            {{2, 3}, "Jelly", 2},
                            {{3, 3}, "Jelly", 1},
                            {{1, 1}, "Jelly", 2},
                            {{1, 2}, "Jelly", 1}});
          }});
    ASSERT_TRUE(Settle());
    const Image rest = platform->Capture();
    KeepPicture(rest, "obstacles_rest");
    // Each layer of jelly looks different, and both differ from a bare tile.
    const Vector2 corner(-.3f, -.3f);
    const Color32 two = Pixel(rest, ScreenPoint(Vector2(1, 1) + corner));
    const Color32 one = Pixel(rest, ScreenPoint(Vector2(1, 2) + corner));
    const Color32 bare = Pixel(rest, ScreenPoint(Vector2(0, 2) + corner));
    EXPECT_NE(two, one);
    EXPECT_NE(one, bare);

    // Three strawberries lined up over the jelly; the ladybird walks and the mould spreads.
    Swipe({4, 3}, {5, 3});
    ASSERT_TRUE(FrameUntil([&] { return gameplay->Turns() == 1; }, 120));
    for (int frame = 0; frame < 90; frame += 10) {
        Frame(10);
        KeepPicture(platform->Capture(), "obstacles_move_" + std::to_string(frame));
    }
    ASSERT_TRUE(Settle());
    KeepPicture(platform->Capture(), "obstacles_after");
}

// A ladybird that reaches a basket turns upward, spreads its wings and flies off over the board.
TEST_F(ObstaclePictures, ShowALadybirdFlyingOff) {
    Build({"B Y B Y", //
           "G B P C", //
           "Y B W O", //
           "R R G R"},
          {.generators = false, .adjust = [](Level& level) {
               Place(level, {{{0, 1}, "Ladybird"}, {{0, 0}, "Basket"}});
           }});
    ASSERT_TRUE(Settle());
    const auto ladybird = field->GetContext()->Get<Ladybird>();
    ASSERT_TRUE(ladybird);
    Swipe({2, 0}, {3, 0});
    ASSERT_TRUE(FrameUntil([&] { return !ladybird->GetSlotModule()->HasSlot(); }, 600));
    const Vector2 takeOff = ScreenPoint(Vector2(0, 0));
    Frame(22);
    KeepPicture(platform->Capture(), "ladybird_takeoff");
    Frame(23);
    const Image flight = platform->Capture();
    KeepPicture(flight, "ladybird_flight");
    // It has left its cell and the basket shows.
    EXPECT_GT(ladybird->Position().y, field->GetSlots()->all.at(int2(0, 0))->Position().y + .5f);
    EXPECT_NE(Pixel(flight, takeOff), Color32());
}

} // namespace
} // namespace KMatchThree::ObstacleTesting
