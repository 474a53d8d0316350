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

    void Show(std::string_view objects = {}) {
        Start(fmt::format("Eye: {{position: [3, 1.5], Camera: {{halfHeight: 1.5}}}}\n{}", objects));
    }

    std::vector<std::string> Letters() {
        RunFrames();
        return LettersOf(platform->Capture(), unit);
    }
};

TEST_F(DrawnShapes, BuildOnceAFrameAndOnlyWhileEnabled) {
    Show();
    auto& probe = SceneObject::Create("Probe").AddComponent<Probe>();
    EXPECT_EQ(probe.builds, 1);
    probe.SetDirty();
    probe.SetDirty();
    RunFrames(3);
    EXPECT_EQ(probe.builds, 2);

    probe.SetEnabled(false);
    probe.RebuildImmediate();
    probe.SetDirty();
    RunFrames();
    EXPECT_EQ(probe.builds, 2);
    probe.SetEnabled(true);
    EXPECT_EQ(probe.builds, 3);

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
    line.InstanceMaterial().tint = Color(1, 0, 0);
    const auto green = std::make_shared<Material>();
    green->tint = Color(0, 1, 0);
    line.SetMaterial(green);
    EXPECT_TRUE(line.IsDirty());
    clone.GetComponent<KLine2D>()->SetMaterial(green);
    EXPECT_THAT(Letters(), ElementsAre("KKRKKG", "KKRBKG", "RRRGGG"));

    line.SetEnabled(false);
    ComponentAt<Mesh2D>("Bar").Clear();
    EXPECT_THAT(Letters(), ElementsAre("KKKKKG", "KKKKKG", "KKKGGG"));
}

TEST_F(DrawnShapes, ShowALineThatWasRefilledLateInTheSameFrame) {
    Show("Line: {KLine2D: {points: [[0, 0.5], [6, 0.5]]}}");
    auto& line = ComponentAt<KLine2D>("Line");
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
    line.SetThickness(1);
    line.SetLoop(true);
    EXPECT_FALSE(line.IsDirty());
    line.ChangePoint(-1, {9, 9});
    line.ChangePoint(3, {9, 9});
    EXPECT_TRUE(line.IsDirty());
    EXPECT_EQ(line.GetLength(), 7);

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
    clip->Pose(ObjectAt("Line"), .5f);
    EXPECT_FLOAT_EQ(ComponentAt<KLine2D>("Line").Bounds().height, 2);
}

TEST_F(DrawnShapes, HaveAFringeOfOnePixelOfTheMainCamera) {
    Show("Bar: {Mesh2D: {mesh: Bar, optimize: [merge, fringe]}}");
    auto& bar = ComponentAt<Mesh2D>("Bar");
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
    EXPECT_THAT(Letters(), ElementsAre("WWKKKK", "KKKCCC", "MMKKKK"));

    RepaintExtensions::Repaint(ObjectAt("Body"), AssetLibrary::Instance().Find<MeshAsset>("Wedge"));
    EXPECT_THAT(Letters(), ElementsAre("WWKKKK", testing::MatchesRegex("KKKG.K"),
                                       testing::MatchesRegex("R.KKKK")));

    RepaintExtensions::Repaint(ObjectAt("Body"), nullptr);
    EXPECT_THAT(Letters(), ElementsAre("WWKKKK", "KKKKKK", "KKKKKK"));
}

} // namespace
} // namespace Kovalt
