#include "engine/drawing/sprite_renderer.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/presentation/slot_renderer.h"
#include "game/presentation/slots_body.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

namespace KMatchThree {
namespace {

// The cells marked 'o', with the bottom row last and at y = 0.
std::vector<int2> Cells(std::initializer_list<std::string_view> rows) {
    std::vector<int2> cells;
    int y = static_cast<int>(rows.size());
    for (const std::string_view row : rows) {
        --y;
        for (int x = 0; x < std::ssize(row); ++x)
            if (row[x] == 'o')
                cells.emplace_back(x, y);
    }
    return cells;
}

int ActiveTiles(const SlotsBody& body) {
    int active = 0;
    for (const Handle<SpriteRenderer>& tile : body.Slots())
        active += tile->Object().IsActiveSelf() ? 1 : 0;
    return active;
}

// The shipped body of a board's slot area, seen from above a board of 8 by 8 cells.
class BoardBody : public GameTest {
protected:
    BoardBody() : GameTest({.width = 600, .height = 600, .draw = true}) {
        Start("Eye: {position: [2.8, 2.8], Camera: {halfHeight: 3.2, background: 7cc24a}}");
        body = AssetManager::Emit<SlotsBody>("Slots");
    }

    Handle<SlotsBody> body;
};

TEST_F(BoardBody, DrawsOneRoundedAreaWithHolesInnerCornersAndLoneDiagonals) {
    // A hole in the middle, notches that make inner corners, and a cell at the top right that
    // meets the rest only at a corner.
    const std::vector<int2> cells = Cells({
        "..oooo.o",
        ".oooooo.",
        "oooooooo",
        "ooo..ooo",
        "ooo..ooo",
        "oooooooo",
        "oooooooo",
        "ooo..ooo",
    });
    body->Rebuild(cells);
    RunFrames();
    const Image picture = platform->Capture();
    KeepPicture(picture, "board_slots");

    const auto at = [&](float x, float y) {
        // The world seen by the camera spans 6.4 units over 600 pixels, with y down the picture.
        const auto px = static_cast<int>((x - 2.8f + 3.2f) / 6.4f * 600);
        const auto py = static_cast<int>((2.8f + 3.2f - y) / 6.4f * 600);
        return picture.At(px, py);
    };
    // The tiles alternate in their two creams, a touch darker at their foot.
    EXPECT_THAT(at(.35f, .7f * 1.5f), IsColor("f3d8a4", 8));
    EXPECT_THAT(at(.35f + .7f, .7f * 1.5f), IsColor("fdecc6", 8));
    // The hole and the cells beside the lone one show the grass.
    EXPECT_THAT(at(2.8f, 2.8f), IsColor("7cc24a", 8));
    EXPECT_THAT(at(5.25f, 4.55f), IsColor("7cc24a", 8));
    EXPECT_THAT(at(4.55f, 5.25f), IsColor("7cc24a", 8));
    // The outline is darker than the bed, which lies under the seams between tiles.
    const Color32 edge = at(.35f, -.035f);
    EXPECT_LT(edge.r + edge.g + edge.b, 3 * 160);
    EXPECT_EQ(ActiveTiles(*body), static_cast<int>(cells.size()));
    EXPECT_EQ(body->Slots()[1]->Object().name, "Tile_1");
}

TEST_F(BoardBody, KeepsTheLastRebuildOfAShowForItsEnd) {
    const std::vector<int2> five = Cells({"ooooo"});
    const std::vector<int2> two = Cells({"oo"});
    body->Rebuild(five);
    const RunningRoutine show = Kovalt::Run(body->Show());
    const RunningRoutine hide = Kovalt::Run(body->Hide());
    EXPECT_FALSE(hide.IsRunning());
    body->Rebuild(std::vector<int2>{{0, 0}});
    body->Rebuild(two);
    EXPECT_EQ(ActiveTiles(*body), 5);
    EXPECT_EQ(body->slotRenderer->GetSlots().size(), 5u);

    RunFrames(60);
    EXPECT_FALSE(show.IsRunning());
    EXPECT_FALSE(body->IsAnimating());
    EXPECT_EQ(ActiveTiles(*body), 2);
    EXPECT_EQ(body->Slots().size(), 5u);
    EXPECT_EQ(body->slotRenderer->GetSlots().size(), 2u);
    EXPECT_EQ(body->Slots()[0]->Object().LocalScale(), Vector3(1));
}

TEST_F(BoardBody, ShowsItsOwnClipBeforeTheTilesAndHidesTheTilesFirst) {
    body->Rebuild(Cells({"ooo"}));
    const ContentAnimator& board = *body->Object().GetComponent<ContentAnimator>();
    const ContentAnimator& tile = *body->Slots()[2]->Object().GetComponent<ContentAnimator>();
    // Which of the two plays at each frame, run together: "b" the board, "t" the tile.
    const auto trace = [&](const RunningRoutine& routine) {
        std::string seen;
        for (int frame = 0; frame < 60 && routine.IsRunning(); ++frame) {
            const std::string now =
                std::string(board.IsPlaying() ? "b" : "") + (tile.IsPlaying() ? "t" : "") + "-";
            if (!seen.ends_with(now))
                seen += now;
            RunFrames(1);
        }
        return seen;
    };

    const RunningRoutine show = Kovalt::Run(body->Show());
    // The tiles wait in the first pose of their clip, which has them at no size.
    EXPECT_EQ(body->Slots()[2]->Object().LocalScale().x, 0);
    EXPECT_EQ(trace(show), "b-t-");
    EXPECT_FALSE(show.IsRunning());

    const RunningRoutine hide = Kovalt::Run(body->Hide());
    EXPECT_FALSE(Kovalt::Run(body->Show()).IsRunning());
    EXPECT_EQ(trace(hide), "t-b-");
    EXPECT_FALSE(hide.IsRunning());
}

TEST_F(BoardBody, LetsGoOfAShowWhenItGoesBackToThePool) {
    const std::vector<int2> first = Cells({"ooo"});
    const std::vector<int2> next = Cells({"oooo", "oooo"});
    body->Rebuild(first);
    const RunningRoutine show = Kovalt::Run(body->Show());
    RunFrames(2);
    ASSERT_TRUE(body->IsAnimating());

    body->Kill();
    ASSERT_EQ(AssetManager::Emit<SlotsBody>("Slots"), body);
    EXPECT_FALSE(body->IsAnimating());
    EXPECT_EQ(ActiveTiles(*body), 0);
    body->Rebuild(next);
    EXPECT_EQ(ActiveTiles(*body), 8);
    RunFrames(2);
    EXPECT_FALSE(show.IsRunning());

    // The next board shows and hides as the first one would have.
    const RunningRoutine again = Kovalt::Run(body->Show());
    EXPECT_TRUE(body->IsAnimating());
    RunFrames(60);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_FALSE(body->IsAnimating());
    EXPECT_EQ(body->slotRenderer->GetSlots().size(), 8u);
}

} // namespace
} // namespace KMatchThree
