/*
 * Places level backgrounds and their parallax decorations against a camera and checks where they
 * end up. A background hangs a given offset below the camera, is scaled to the view's width and
 * shifts where its edge would show. A decoration blends between a bottom and a top pose by the
 * height at which its pivot appears in the view. The fixtures build on each other: the first
 * supplies a space with a camera, the second adds a decorated object to it.
 */
#include "engine/drawing/sprite_renderer.h"
#include "framework/cameras/space_camera.h"
#include "game/game_module.h"
#include "game/meta/level_background.h"
#include "game/meta/level_map_location.h"
#include "game/meta/parallax_tween_animator.h"
#include "map_fixture.h"

namespace KMatchThree::MapTesting {
namespace {

// A space without a game in it; its completion is an empty routine.
struct Stage final : Space {
    Routine Complete() override { return {}; }
};

// A level's space with its camera, which sees 10 units wide and high around (0, 20).
class BackgroundTest : public MapFixture {
protected:
    explicit BackgroundTest(std::string scene = {}) {
        // The class is registered before Space::Create makes a Stage. The camera already exists,
        // made by its member initializer, and joins the space before any background does.
        GameModule().AddClass<Stage, Space>("Test.Stage");
        LaunchMap(std::move(scene));
        space = Space::Create<Stage>();
        space->SetEnabled(true);
        space->AddItem(camera);
        camera->SetPosition({0, 20});
    }

    std::shared_ptr<LevelBackground> AddBackground(std::string name, float offset) {
        const auto background = GameEntity::New<LevelBackground>();
        // The body's name and offset are set before the background joins the space, since tests
        // read its placement as soon as this returns.
        background->info = {std::move(name), offset};
        space->AddItem(background);
        return background;
    }

    std::shared_ptr<Stage> space;
    std::shared_ptr<SpaceCamera> camera = GameEntity::New<SpaceCamera>();
};

struct Placement {
    std::string body;
    float offset;
    float y;
};

TEST_F(BackgroundTest, StandsItsOffsetBelowTheCameraAndMovesOnlyAsFarAsItMustToCoverTheView) {
    // Orchard reaches from 2 below its origin to 12 above it, and Pond from 0 to 4.
    for (const Placement& placement : {Placement{"Orchard", 6, 14}, Placement{"Orchard", 2, 17},
                                       Placement{"Orchard", 10, 13}, Placement{"Pond", 0, 21}}) {
        // The view reaches from 15 to 25. Orchard at offset 6 stands at 20 - 6 = 14 and covers 12
        // to 26, so it stays. At offset 2 it would cover 16 to 30 and moves down 1 to 17; at
        // offset 10 it would cover 8 to 22 and moves up 3 to 13. Pond is 4 high and cannot fill
        // the view: it moves up 1 until its top meets 25.
        const auto background = AddBackground(placement.body, placement.offset);
        EXPECT_EQ(background->Position(), Vector2(0, placement.y))
            << placement.body << " at " << placement.offset;
        EXPECT_EQ(background->Body()->Object().LocalPosition(), Vector3(0, placement.y, 0));
        background->Kill();
    }
}

TEST_F(BackgroundTest, FollowsTheCameraAndSpansTheViewsWidthAsThatChanges) {
    const auto background = AddBackground("Orchard", 6);
    camera->SetPosition({3, 21});
    EXPECT_EQ(background->Position(), Vector2(3, 15));
    EXPECT_EQ(background->Size(), 1);

    // The value is half the view's height, so the view grows to 20 by 20 and reaches from 11 to
    // 31. The offset is not scaled with the body: 21 - 6 is still 15.
    camera->SetViewSizeVertical(10);
    EXPECT_EQ(background->Size(), 2);
    // Twice as large, the body reaches from 4 below its origin, which the view's bottom passes.
    EXPECT_EQ(background->Position(), Vector2(3, 15));
    EXPECT_EQ(background->Body()->Object().LocalScale(), Vector3(2));

    // A window half as wide as it is high narrows the view from 20 units to 10, which brings the
    // size back to 1.
    platform->Resize(500, 1000);
    Settle(2);
    EXPECT_EQ(background->Size(), 1);
}

TEST_F(BackgroundTest, HandsItsDecorationsTheLevelsCamera) {
    const auto background = AddBackground("Pond", 0);
    const auto reed =
        background->Body()->Object().Find("Reed")->GetComponent<ParallaxTweenAnimator>();
    // Nothing here initializes the reed by hand, so the camera must have come from the background.
    EXPECT_EQ(reed->GetSpaceCamera(), camera);
}

// The bottom position and scale are left out and take their defaults, which the tests below expect
// to be 0 and 1.
constexpr auto decoration = R"(
Post: {position: [0, 20]}
Reed:
  SpriteRenderer: {}
  ParallaxTweenAnimator:
    pivot: ../Post
    position: true
    topPosition: [0, 2]
    rotation: true
    bottomRotation: 350
    topRotation: 10
    scale: true
    topScale: 2
    color: true
    bottomColor: 0000ff
    topColor: ff0000
)";

class ParallaxTest : public BackgroundTest {
protected:
    ParallaxTest() : BackgroundTest(decoration) {
        reed = ObjectAt("Reed").GetComponent<ParallaxTweenAnimator>();
        // No background owns this reed, so the fixture passes it the context in which it finds the
        // camera.
        reed->Initialize(space->GetContext());
    }

    Handle<ParallaxTweenAnimator> reed;
};

struct View {
    // Where the camera stands below the post, in halves of the view's height.
    float cameraY;
    EasingFunctions::Easing easing;
    float fraction;
};

TEST_F(ParallaxTest, PosesItsObjectByTheHeightAtWhichThePivotIsSeen) {
    using enum EasingFunctions::Easing;
    // The post stands at 20 and the view reaches 5 up and down from the camera. From 25 the post
    // is seen at the bottom edge, fraction 0; from 20 in the middle, .5; from 15 at the top edge,
    // 1. From 10 it lies above the view and the fraction stays at 1. InQuad squares the .5 to .25.
    for (const View& view : {View{25, Linear, 0}, View{20, Linear, .5f}, View{15, Linear, 1},
                             View{10, Linear, 1}, View{20, InQuad, .25f}}) {
        reed->easing = view.easing;
        camera->SetPosition({0, view.cameraY});
        const SceneObject& object = reed->Object();
        const float e = view.fraction;
        // Read without running a frame, so the pose must follow the camera's move at once. At .25
        // the height is .5, the scale 1.25 and the angle 355.
        EXPECT_FLOAT_EQ(object.LocalPosition().y, 2 * e) << view.cameraY;
        EXPECT_FLOAT_EQ(object.LocalScale().x, 1 + e) << view.cameraY;
        // The short way round from 350 to 10 passes 0.
        EXPECT_NEAR(KMath::Repeat(object.LocalAngle() - (350 + 20 * e), 360.f), 0, 1e-3f)
            << view.cameraY;
        EXPECT_EQ(reed->GetSpriteRenderer()->color,
                  Color::Lerp(Color(0, 0, 1, 1), Color(1, 0, 0, 1), e))
            << view.cameraY;
    }
}

TEST_F(ParallaxTest, TakesItsFirstPoseBeforeTheCameraMovesAndRestsWhileSwitchedOff) {
    RunFrames();
    // The camera has stood level with the post since the start, which gives half of the top height
    // of 2.
    EXPECT_FLOAT_EQ(reed->Object().LocalPosition().y, 1);
    reed->SetEnabled(false);
    camera->SetPosition({0, 15});
    EXPECT_FLOAT_EQ(reed->Object().LocalPosition().y, 1);
    reed->SetEnabled(true);
    RunFrames();
    EXPECT_FLOAT_EQ(reed->Object().LocalPosition().y, 2);
}

TEST_F(ParallaxTest, AuthorsSwapAndTakeThePosesOfThePositionTurnAndScale) {
    reed->Inverse();
    EXPECT_EQ(reed->bottomPosition, Vector3(0, 2, 0));
    // The two angles have changed places, so 350 is now the top and 10 the bottom.
    EXPECT_EQ(reed->topRotation, 350);
    EXPECT_EQ(reed->bottomColor, Color(0, 0, 1, 1)) << "Colours stay";

    reed->ApplyBottom();
    EXPECT_EQ(reed->Object().LocalPosition(), Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(reed->Object().LocalAngle(), 10);
    EXPECT_EQ(reed->Object().LocalScale(), Vector3(2));

    reed->Object().SetLocalPosition({1, 1, 0});
    reed->Object().SetLocalAngle(30);
    // Inverse left the top scale at 1. The 2 expected below is read from the object, where
    // ApplyBottom put it.
    reed->SetTopFromCurrent();
    EXPECT_EQ(reed->topPosition, Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(reed->topRotation, 30);
    EXPECT_EQ(Vector3(reed->topScale), Vector3(2));
}

} // namespace
} // namespace KMatchThree::MapTesting
