/*
 * Drives 2D shapes through whole frames and judges them by their builds, bounds and drawn picture.
 * DrawnShapes starts a scene from text, runs a frame and reads the capture back as rows of colour
 * letters, so a test states the expected screen as three short strings. Probe stands in for a real
 * shape where the number of builds matters. LinePicture uses a finer scale and samples single
 * points, since joints and gaps are smaller than a unit. Changes to a shape mark it dirty, and a
 * later frame or an immediate rebuild turns them into a mesh.
 */
#include "engine/animation/animation_clip.h"
#include "engine/app/application.h"
#include "framework/shapes/k_line_2d.h"
#include "framework/shapes/mesh_components.h"
#include "tests/support/framework_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int unit = 16;

constexpr std::string_view meshes = R"(
Bar: {positions: [[0, 0], [2, 0], [2, 1], [0, 1]], triangles: [[0, 1, 2], [0, 2, 3]]}
Wedge: {positions: [[0, 0], [3, 0], [0, 1]], colors: [ff0, ff0, ff0], triangles: [[0, 1, 2]]}
)";

// Counts its builds, and can make them fail.
class Probe : public Shape2DBehaviour {
public:
    int builds = 0;
    bool fails = false;

private:
    // Counts before it throws, so a failed build is counted too.
    void FillMesh(MeshBuilder&) override {
        ++builds;
        if (fails)
            throw ArgumentError("No such shape");
    }
};

// The screen shows the world from (0, 0) to (6, 3), and reads as one letter for each unit.
class DrawnShapes : public FrameworkTest {
protected:
    DrawnShapes() : FrameworkTest({.width = 6 * unit, .height = 3 * unit, .draw = true}) {
        AddFile("meshes/test.yaml", std::string(meshes));
    }

    // The camera's half height of 1.5 around y = 1.5 gives 0 to 3, and the 2:1 screen makes that 0
    // to 6 across. Doubled braces are how fmt writes a single one. The objects follow as further
    // top-level entries, so they must start without indentation.
    void Show(std::string_view objects = {}) {
        Start(fmt::format("Eye: {{position: [3, 1.5], Camera: {{halfHeight: 1.5}}}}\n{}", objects));
    }

    // Runs a frame first, so changes made since the last one are in the capture. The first string
    // is the top row, y from 2 to 3.
    std::vector<std::string> Letters() {
        RunFrames();
        return LettersOf(platform->Capture(), unit);
    }
};

TEST_F(DrawnShapes, BuildOnceAFrameAndOnlyWhileEnabled) {
    Show();
    auto& probe = SceneObject::Create("Probe").AddComponent<Probe>();
    EXPECT_EQ(probe.builds, 1);
    // Two marks before a frame cost one build, and the two frames after it cost none.
    probe.SetDirty();
    probe.SetDirty();
    RunFrames(3);
    EXPECT_EQ(probe.builds, 2);

    // A disabled shape ignores even an immediate rebuild. Enabling it builds at once, without a
    // frame.
    probe.SetEnabled(false);
    probe.RebuildImmediate();
    probe.SetDirty();
    RunFrames();
    EXPECT_EQ(probe.builds, 2);
    probe.SetEnabled(true);
    EXPECT_EQ(probe.builds, 3);
    // An inactive object differs from a disabled component: the dirty mark waits, but
    // RebuildImmediate still builds.
    probe.Object().SetActive(false);
    probe.SetDirty();
    RunFrames();
    EXPECT_EQ(probe.builds, 3);
    probe.RebuildImmediate();
    EXPECT_EQ(probe.builds, 4);
    probe.Object().SetActive(true);

    // Three frames must give one error, not three.
    probe.fails = true;
    probe.SetDirty();
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No such shape")));
}

TEST_F(DrawnShapes, SortAndKeepTheirMaterialInstancesApart) {
    Show("Line: {KLine2D: {points: [[0, 0.5], [2.5, 0.5], [2.5, 3]], order: 1}}\n"
         "Bar: {position: [2, 1], Mesh2D: {mesh: Bar, color: 00f}}");
    auto& line = ComponentAt<KLine2D>("Line");
    SceneObject& clone = line.Object().Clone();
    clone.SetLocalPosition({3, 0, 0});
    // The line gets an instance of its own after it was cloned. The shared green material set next
    // recolours the clone, while the line stays red.
    line.InstanceMaterial().tint = Color(1, 0, 0);
    const auto green = std::make_shared<Material>();
    green->tint = Color(0, 1, 0);
    line.SetMaterial(green);
    EXPECT_TRUE(line.IsDirty());
    clone.GetComponent<KLine2D>()->SetMaterial(green);
    // In the middle row the bar covers columns 2 and 3. The line has the higher order and hides it
    // in column 2, so the row reads R, then B.
    EXPECT_THAT(Letters(), ElementsAre("KKRKKG", "KKRBKG", "RRRGGG"));

    line.SetEnabled(false);
    ComponentAt<Mesh2D>("Bar").Clear();
    EXPECT_THAT(Letters(), ElementsAre("KKKKKG", "KKKKKG", "KKKGGG"));
}

TEST_F(DrawnShapes, ShowALineThatWasRefilledLateInTheSameFrame) {
    Show("Line: {KLine2D: {points: [[0, 0.5], [6, 0.5]]}}");
    auto& line = ComponentAt<KLine2D>("Line");
    // The refill comes after the ordinary updates of the frame, and that same frame must already
    // show the new points. The subscription has to stay in scope while Letters runs.
    const Subscription refill = Application::Instance().onLateUpdate.Subscribe([&] {
        line.Clear();
        line.AddPoint({0, 2.5f});
        line.AddPoint({3, 2.5f});
    });
    EXPECT_THAT(Letters(), ElementsAre("WWWKKK", "KKKKKK", "KKKKKK"));
}

TEST_F(DrawnShapes, LineIsDirtiedByItsChanges) {
    Show("Line: {KLine2D: {points: [[0, 0], [3, 0], [3, 4]], loop: true}}");
    auto& line = ComponentAt<KLine2D>("Line");
    // Both values are the ones the line already has, so they must not dirty it.
    line.SetThickness(1);
    line.SetLoop(true);
    EXPECT_FALSE(line.IsDirty());
    // Neither index exists among three points, so no point moves, though the line is dirty
    // afterwards. The length stays 3 + 4 = 7, which leaves out the closing side of 5 even for a
    // loop.
    line.ChangePoint(-1, {9, 9});
    line.ChangePoint(3, {9, 9});
    EXPECT_TRUE(line.IsDirty());
    EXPECT_EQ(line.GetLength(), 7);

    // With thickness 2, the points (0, 0), (3, 0), (3, 1) cover x from 0 to 3 + 1 and y from -1 to
    // 1, hence 4 by 2.
    line.ChangePoint(2, {3, 1});
    line.SetLoop(false);
    line.SetThickness(2);
    RunFrames();
    EXPECT_FLOAT_EQ(line.Bounds().width, 4);
    EXPECT_FLOAT_EQ(line.Bounds().height, 2);
}

TEST_F(DrawnShapes, FollowAClipAtOnce) {
    Show("Line: {KLine2D: {points: [[0, 0], [3, 0]]}}");
    const auto clip = AnimationClip::Load(
        DataNode::Parse("tracks: {.: {KLine2D.thickness: {0: 1, 1: 3}}}", "clip.yaml"));
    // Halfway between the keys 1 and 3 the thickness is 2, which is the height of a level line.
    // Bounds must show it with no frame run after the pose.
    clip->Pose(ObjectAt("Line"), .5f);
    EXPECT_FLOAT_EQ(ComponentAt<KLine2D>("Line").Bounds().height, 2);
}

TEST_F(DrawnShapes, HaveAFringeOfOnePixelOfTheMainCamera) {
    Show("Bar: {Mesh2D: {mesh: Bar, optimize: [merge, fringe]}}");
    auto& bar = ComponentAt<Mesh2D>("Bar");
    // A pixel is 1/16 of a unit here and the fringe adds one on both sides: 2 + 2/16 = 2.125. With
    // no active camera to measure a pixel by, the rebuilt mesh has no fringe.
    EXPECT_FLOAT_EQ(bar.Bounds().width, 2 + 2.f / unit);
    ObjectAt("Eye").SetActive(false);
    bar.RebuildImmediate();
    EXPECT_FLOAT_EQ(bar.Bounds().width, 2);
}

TEST_F(DrawnShapes, TakeTheStoredMeshThatABodyIsRepaintedWith) {
    Show(R"(
Body:
  children:
    World: {Mesh2D: {mesh: Bar, color: f0f}, ShapeRepaint: {}}
    Fixed: {position: [0, 2], Mesh2D: {mesh: Bar}}
    Nothing: {ShapeRepaint: {}}
    UI:
      Canvas: {}
      children:
        Panel:
          RectTransform: {anchor: center, pivot: 0, position: [0, -320], size: [1920, 640]}
          MeshUI: {mesh: Bar, color: 0ff}
          ShapeRepaint: {}
)");
    // The panel starts at the centre of the canvas and 320 below it. Its 1920 by 640 fill three
    // letters of the middle row, so a letter is 640 canvas units wide.
    EXPECT_THAT(Letters(), ElementsAre("WWKKKK", "KKKCCC", "MMKKKK"));

    // Vertex colours multiply with the shape's own: yellow by f0f leaves red, yellow by 0ff leaves
    // green. The wedge's slanted edge passes through (1.5, 0.5), the middle of its second cell, so
    // either letter is accepted there. Fixed has no ShapeRepaint and keeps its bar.
    RepaintExtensions::Repaint(ObjectAt("Body"), AssetLibrary::Instance().Find<MeshAsset>("Wedge"));
    EXPECT_THAT(Letters(), ElementsAre("WWKKKK", testing::MatchesRegex("KKKG.K"),
                                       testing::MatchesRegex("R.KKKK")));

    RepaintExtensions::Repaint(ObjectAt("Body"), nullptr);
    EXPECT_THAT(Letters(), ElementsAre("WWKKKK", "KKKKKK", "KKKKKK"));
}

// A world unit is 100 pixels, and the screen shows it from (0, 0) to (6, 3).
class LinePicture : public FrameworkTest {
protected:
    LinePicture() : FrameworkTest({.width = 600, .height = 300, .draw = true}) {}

    // Picture rows count down from the top, so y = 2.5 becomes row 300 - 250 = 50. A y of 0 would
    // give row 300, one past the last.
    Color32 At(float x, float y) const {
        return picture.At(static_cast<int>(x * 100), picture.Height() - static_cast<int>(y * 100));
    }

    Image picture;
};

TEST_F(LinePicture, ShowsEachKindOfLineWithItsJoints) {
    Start(R"(
Eye: {position: [3, 1.5], Camera: {halfHeight: 1.5}}
Mitred: {KLine2D: {points: [[0.3, 0.4], [1, 2.2], [1.7, 0.4]], thickness: 0.4, color: f00}}
Ring:
  KLine2D: {points: [[2.2, 0.5], [3.4, 0.5], [3.4, 1.7], [2.2, 1.7]], loop: true, thickness: 0.2,
            color: 0f0}
Doubled: {KLine2D: {points: [[2.5, 1.1], [3.1, 1.1], [2.7, 1.1]], thickness: 0.2, color: 0ff}}
Links:
  KLine2D: {points: [[3.9, 0.4], [4.5, 1.4], [5.1, 0.4], [5.7, 1.4]], type: chain, thickness: 0.3,
            color: 00f}
Bricks:
  KLine2D: {points: [[2, 2.5], [2.6, 2.5], [3.2, 2.5], [3.8, 2.5], [4.4, 2.5]], type: brick,
            thickness: 0.3, color: ff0}
Curve:
  KLine2D: {points: [[4.1, 1.9], [5, 2.8], [5.9, 1.9]], smooth: 8, thickness: 0.12, color: f0f}
)");
    RunFrames();
    picture = platform->Capture();
    KeepPicture(picture, "lines");

    struct Spot {
        const char* what;
        Vector2 place;
        const char* color;
    };
    // The mitre's tip lies 0.2 / sin(half the corner) above the point: 0.2 / 0.362 = 0.55, so it
    // ends near y = 2.75, between the first two spots. Bricks fill every other stretch of 0.6, and
    // the last spot is the middle of the straight chord from (4.1, 1.9) to (5, 2.8).
    const Spot spots[] = {
        {"the mitre above a sharp corner", {1, 2.65f}, "ff0000"},
        {"beyond the mitre", {1, 2.85f}, "000000"},
        {"the outer corner of the ring", {3.47f, .43f}, "00ff00"},
        {"the side that closes the ring", {2.2f, 1.1f}, "00ff00"},
        {"inside the ring", {2.8f, .8f}, "000000"},
        {"where a line turns straight back", {3.07f, 1.1f}, "00ffff"},
        {"beside that turn", {3.07f, 1.3f}, "000000"},
        {"a link", {4.2f, .9f}, "0000ff"},
        {"the notch between two links", {4.5f, 1.49f}, "000000"},
        {"the first brick", {2.3f, 2.5f}, "ffff00"},
        {"the gap after it", {2.9f, 2.5f}, "000000"},
        {"the second brick", {3.5f, 2.5f}, "ffff00"},
        {"the gap after the second brick", {4.1f, 2.5f}, "000000"},
        {"the top of the curve", {5, 2.78f}, "ff00ff"},
        {"the chord that the curve leaves", {4.55f, 2.35f}, "000000"},
    };
    for (const Spot& spot : spots)
        EXPECT_THAT(At(spot.place.x, spot.place.y), IsColor(spot.color, 8)) << spot.what;
}

} // namespace
} // namespace Kovalt
