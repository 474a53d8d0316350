#include "../board/board_fixture.h"
#include "engine/drawing/camera.h"
#include "engine/image/image.h"
#include "engine/scene/rect_transform.h"
#include "game/board/slot_info.h"
#include "game/presentation/level_camera.h"
#include "game/presentation/slot_renderer_legacy.h"
#include "game/presentation/ui_area_rect.h"
#include "tests/support/empty_level.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

namespace KMatchThree {
namespace {

using namespace BoardTesting;
using Easing = EasingFunctions::Easing;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The framed board's scene on a square screen of 600 pixels, whose area's centre lies at (420,
// 360), with a level camera in an enabled space.
class LevelCameraTest : public BoardRecords {
protected:
    static constexpr Vector2 areaCenter{420, 360};

    explicit LevelCameraTest(bool draw = false)
        : BoardRecords({.width = 600, .height = 600, .draw = draw}) {
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        GameModule().AddClass<Play, LevelGameplay>("Test.Play");
        SetCatalogue("{type: Test.Play, ID: play}");
        AddFile("bodies/camera.yaml",
                "SpaceCamera: {SpaceObject: {}, Camera: {background: 30584a}}");
        const std::string art = JAMJAR_FRAMED_BOARD_ART;
        AddFile("textures/slot_frame.png", ReadFile(art + "/SlotFrame.png"));
        AddFile("textures/slot_fill.png", ReadFile(art + "/SlotFill.png"));
        AddFile("atlases/framed_board.yaml",
                "textures:\n  SlotFrame: {file: textures/slot_frame.png}\n"
                "  SlotFill: {file: textures/slot_fill.png, repeat: true}\n");
        Launch(ReadFile(JAMJAR_FRAMED_BOARD_SCENE));
        space = Space::Create<SpaceTesting::Orchard>();
        space->SetEnabled(true);
        camera = GameEntity::New<LevelCamera>();
        space->AddItem(camera);
    }

    // A board of the cells, whose rectangle is theirs.
    std::shared_ptr<Field> Board(std::span<const int2> cells) {
        auto level = EmptyLevel("play", {4, 4});
        for (const int2 cell : cells)
            level->slots.push_back(std::make_shared<SlotInfo>(cell));
        auto board = Field::Create(std::move(level), space);
        space->AddItem(board);
        CoroutineCore core;
        std::ignore =
            core.Run(board->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
        return board;
    }

    // The renderer's sample, on the board of its cells that the camera frames.
    std::shared_ptr<Field> SampleBoard() {
        auto& pattern = ComponentAt<SlotRendererLegacy>("Pattern");
        pattern.Test();
        const auto board = Board(pattern.Slots());
        camera->SetField(board);
        return board;
    }

    static UIAreaRect& Area() { return ComponentAt<UIAreaRect>("Screen/Area"); }
    static RectTransform& AreaRect() { return *ObjectAt("Screen/Area").Rectangle(); }

    // In pixels from the lower left.
    Vector2 ScreenOf(Vector2 world) const { return camera->EngineCamera()->WorldToScreen(world); }

    std::shared_ptr<SpaceTesting::Orchard> space;
    std::shared_ptr<LevelCamera> camera;
};

TEST_F(LevelCameraTest, FramesAnEdgeInTheAreaByItsTighterDirection) {
    struct Case {
        Vector2 at;
        Vector2 size;
        Rect edge;
        float halfHeight;
        Vector2 position;
    };
    const Rect square{1, 2, 7, 7};
    for (const auto& [at, size, edge, halfHeight, position] : {
             // A centred area of half the canvas: the screen shows twice the edge.
             Case{{0, 0}, {300, 300}, square, 7, {4.5f, 5.5f}},
             // A flat area needs the height.
             Case{{0, 0}, {300, 150}, square, 14, {4.5f, 5.5f}},
             // A quarter of the canvas right of the middle moves the camera a quarter of its view
             // to the left, and an area below the middle moves it up.
             Case{{150, 0}, {300, 300}, square, 7, {1, 5.5f}},
             Case{{0, -75}, {300, 300}, square, 7, {4.5f, 7.25f}},
             // The area's range bounds the half height.
             Case{{0, 0}, {300, 300}, {0, 0, 150, 150}, 100, {75, 75}},
             Case{{0, 0}, {300, 300}, {0, 0, .05f, .05f}, .1f, {.025f, .025f}},
         }) {
        SCOPED_TRACE(fmt::format("area at {}, {} of {} x {}, edge {} wide", at.x, at.y, size.x,
                                 size.y, edge.width));
        AreaRect().SetAnchoredPosition(at);
        AreaRect().SetSizeDelta(size);
        camera->AlignToFieldEdge(edge, nullptr);
        EXPECT_FLOAT_EQ(camera->ViewSizeVertical(), halfHeight);
        EXPECT_NEAR(camera->Position().x, position.x, 1e-4f);
        EXPECT_NEAR(camera->Position().y, position.y, 1e-4f);
        const Vector2 center = ScreenOf(edge.Center());
        EXPECT_NEAR(center.x, 300 + at.x, .01f);
        EXPECT_NEAR(center.y, 300 + at.y, .01f);
    }
}

TEST_F(LevelCameraTest, GlidesOneAtATimeEachFromWhereTheLastEnded) {
    camera->AlignToFieldEdge({-5, 0, 7, 7}, nullptr);
    const Rect first{0, 0, 7, 7};
    const Rect second{10, 0, 14, 14};
    float firstSize = 0;
    float secondSize = 0;
    Vector2 firstPlace;
    Vector2 secondPlace;
    ASSERT_TRUE(camera->EdgeToPositionAndSize(nullptr, first, firstSize, firstPlace));
    ASSERT_TRUE(camera->EdgeToPositionAndSize(nullptr, second, secondSize, secondPlace));
    std::vector<Vector2> places;
    std::vector<float> sizes;
    int zooms = 0;
    const Subscription moves = camera->onMove.Subscribe([&](Vector2 place) {
        places.push_back(place);
        sizes.push_back(camera->ViewSizeVertical());
    });
    const Subscription zoomWatch = camera->onZoom.Subscribe([&](float) { ++zooms; });

    const RunningRoutine one =
        space->coroutine.Run(camera->MoveTo(first, nullptr, .25f, Easing::Linear));
    const RunningRoutine two =
        space->coroutine.Run(camera->MoveTo(second, nullptr, .25f, Easing::InOutQuad));
    RunFrames(8);
    EXPECT_TRUE(camera->IsAnimating());
    EXPECT_LT(camera->Position().x, firstPlace.x);
    EXPECT_EQ(camera->ViewSizeVertical(), firstSize);
    RunFrames(30);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_FALSE(two.IsRunning());
    EXPECT_FALSE(camera->IsAnimating());
    EXPECT_EQ(camera->Position(), secondPlace);
    EXPECT_EQ(camera->ViewSizeVertical(), secondSize);

    // Both lie up and to the right of the start, the second beyond the first: had the second
    // glided at the same time, or from where it was asked for, the camera would have turned back.
    ASSERT_GT(secondPlace.x, firstPlace.x);
    EXPECT_THAT(places, testing::Contains(firstPlace));
    for (std::size_t index = 1; index < places.size(); ++index) {
        EXPECT_GE(places[index].x, places[index - 1].x) << index;
        EXPECT_GE(places[index].y, places[index - 1].y) << index;
        EXPECT_GE(sizes[index], sizes[index - 1]) << index;
    }
    // A glide sets the engine camera's size without zooming.
    EXPECT_EQ(zooms, 0);
}

TEST_F(LevelCameraTest, LetsAGlideRunItsCourseThroughAreaChanges) {
    const auto board = SampleBoard();
    EXPECT_FLOAT_EQ(camera->ViewSizeVertical(), 2.8f);
    EXPECT_NEAR(ScreenOf(board->GetSlots()->edge.Center()).x, areaCenter.x, .01f);
    EXPECT_NEAR(ScreenOf(board->GetSlots()->edge.Center()).y, areaCenter.y, .01f);
    const Vector2 framed = camera->Position();

    const Rect away{10, 10, 2.8f, 2.8f};
    float size = 0;
    Vector2 target;
    ASSERT_TRUE(camera->EdgeToPositionAndSize(nullptr, away, size, target));
    std::vector<Vector2> places;
    const Subscription moves =
        camera->onMove.Subscribe([&](Vector2 place) { places.push_back(place); });
    const RunningRoutine glide =
        space->coroutine.Run(camera->MoveTo(away, nullptr, .5f, Easing::InOutQuad));
    RunFrames(10);
    AreaRect().SetSizeDelta({150, 150});
    RunFrames(30);
    EXPECT_FALSE(glide.IsRunning());
    EXPECT_EQ(camera->Position(), target);
    EXPECT_EQ(camera->ViewSizeVertical(), size);
    // Every step lay on the way from the board's framing to the glide's end.
    const Vector2 way = target - framed;
    for (const Vector2& place : places)
        EXPECT_NEAR((place.x - framed.x) * way.y - (place.y - framed.y) * way.x, 0, 1e-3f);

    // Once it has ended, a change frames the board in the area as it is now.
    AreaRect().SetSizeDelta({200, 200});
    RunFrames();
    EXPECT_FLOAT_EQ(camera->ViewSizeVertical(), 4.2f);
    EXPECT_NEAR(ScreenOf(board->GetSlots()->edge.Center()).x, areaCenter.x, .01f);
    EXPECT_NEAR(ScreenOf(board->GetSlots()->edge.Center()).y, areaCenter.y, .01f);
}

TEST_F(LevelCameraTest, TakesOverTheAreasWhenItJoinsAndLetsThemGoWhenItLeaves) {
    const auto board = SampleBoard();
    int earlier = 0;
    const Subscription listener = Area().onChanged.AddListener([&] { ++earlier; });
    const auto second = GameEntity::New<LevelCamera>();
    space->AddItem(second);
    EXPECT_EQ(second->smooth, 0);
    EXPECT_EQ(second->AreaRects().size(), 1u);
    second->SetField(board);
    int secondMoves = 0;
    const Subscription moves = second->onMove.Subscribe([&](Vector2) { ++secondMoves; });

    const Vector2 first = camera->Position();
    AreaRect().SetSizeDelta({200, 200});
    RunFrames();
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(camera->Position(), first);
    EXPECT_GT(secondMoves, 0);
    EXPECT_FLOAT_EQ(second->ViewSizeVertical(), 4.2f);

    second->Kill();
    const int movesBefore = secondMoves;
    AreaRect().SetSizeDelta({300, 300});
    RunFrames();
    EXPECT_EQ(secondMoves, movesBefore);
    // Without a board there is nothing to frame or glide to.
    camera->SetField(nullptr);
    const Vector2 still = camera->Position();
    AreaRect().SetSizeDelta({100, 100});
    RunFrames();
    EXPECT_EQ(camera->Position(), still);
    EXPECT_FALSE(space->coroutine.Run(camera->RefreshPositionSmooth()).IsRunning());
}

class FramedBoardPicture : public LevelCameraTest {
protected:
    FramedBoardPicture() : LevelCameraTest(true) {}

    // The pixel where the camera shows a point of the world.
    Color32 PixelAt(const Image& picture, Vector2 world) const {
        const Vector2 screen = ScreenOf(world);
        return picture.At(static_cast<int>(screen.x),
                          picture.Height() - 1 - static_cast<int>(screen.y));
    }

    // The middle between the first and the last pixel of a row or column that is not the
    // background, in pixels from the lower left.
    static float MiddleOfDrawn(const Image& picture, int line, bool row) {
        const int length = row ? picture.Width() : picture.Height();
        int first = -1;
        int last = -1;
        for (int at = 0; at < length; ++at) {
            const Color32 pixel =
                row ? picture.At(at, picture.Height() - 1 - line) : picture.At(line, at);
            if (testing::Matches(IsColor(background, 8))(pixel))
                continue;
            first = first < 0 ? at : first;
            last = at;
        }
        const float middle = static_cast<float>(first + last + 1) / 2;
        return row ? middle : static_cast<float>(length) - middle;
    }

    static constexpr std::string_view background = "30584a";
    static constexpr std::string_view fill = "f8edd2";
    static constexpr std::string_view frame = "d8405a";
    static constexpr std::string_view frameEdge = "7a1830";
};

TEST_F(FramedBoardPicture, ShowsTheBoardInItsAreaWithAFrameAroundTheSample) {
    const auto board = SampleBoard();
    RunFrames(2);
    const Image picture = platform->Capture();
    KeepPicture(picture, "framed_board");

    // The drawn board's middle is the area's, across a row and a column through it.
    const Vector2 row = ScreenOf({0, 1.05f});
    const Vector2 column = ScreenOf({1.05f, 0});
    EXPECT_NEAR(MiddleOfDrawn(picture, static_cast<int>(row.y), true), areaCenter.x, 1);
    EXPECT_NEAR(MiddleOfDrawn(picture, static_cast<int>(column.x), false), areaCenter.y, 1);

    // A cell is 0.7 units, a border piece 0.175 thick with its dark outer quarter.
    for (const auto& [cell, slot] : board->GetSlots()->all)
        EXPECT_THAT(PixelAt(picture, (Vector2(cell.X(), cell.Y()) + .5f) * .7f), IsColor(fill, 3))
            << cell.ToString();
    const std::vector<Vector2> framed{
        // The middles of edges all round,
        {.35f, -.0875f},
        {2.45f, -.0875f},
        {-.0875f, .35f},
        {-.0875f, 1.75f},
        {2.8875f, 1.05f},
        {.35f, 2.1875f},
        {2.45f, 2.1875f},
        {1.05f, 2.8875f},
        {.6125f, 2.45f},
        {1.4875f, 2.45f},
        // the outer corners by the board,
        {-.04f, -.04f},
        {2.84f, -.04f},
        {-.04f, 2.14f},
        {2.84f, 2.14f},
        {.66f, 2.84f},
        {1.44f, 2.84f},
        // and the inner corners of the notches beside the top cell and of the hole.
        {.66f, 2.14f},
        {1.44f, 2.14f},
        {.74f, .74f},
        {1.36f, .74f},
        {.74f, 1.36f},
        {1.36f, 1.36f},
        // The edges of the hole.
        {1.05f, .7875f},
        {1.05f, 1.3125f},
        {.7875f, 1.05f},
        {1.3125f, 1.05f}};
    for (const Vector2& point : framed)
        EXPECT_THAT(PixelAt(picture, point), IsColor(frame, 3)) << point.x << ", " << point.y;
    for (const Vector2& point : std::vector<Vector2>{
             {.35f, -.153f}, {-.153f, .35f}, {2.953f, .35f}, {.35f, 2.253f}, {1.05f, 2.953f}})
        EXPECT_THAT(PixelAt(picture, point), IsColor(frameEdge, 6)) << point.x << ", " << point.y;
    // The hole, the notch and the world around show the background.
    for (const Vector2& point : std::vector<Vector2>{{1.05f, 1.05f}, {.35f, 2.45f}, {-.5f, -.5f}})
        EXPECT_THAT(PixelAt(picture, point), IsColor(background, 3)) << point.x << ", " << point.y;
}

} // namespace
} // namespace KMatchThree
