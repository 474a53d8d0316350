#include "engine/drawing/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/set_ui_camera.h"
#include "framework/framework_module.h"
#include "framework/routines/global_coroutine.h"
#include "framework/spaces/space.h"
#include "tests/support/framework_test.h"
#include "tests/support/pointers.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

// One fixed step falls into each frame, which therefore has three passes.
constexpr float frame = .02f;
constexpr Vector2 middle{250, 500};

// At first a world unit is 100 pixels. The bar covers the top 50 of them.
constexpr auto scene = R"(
UI:
  Canvas: {referenceSize: [500, 1000]}
  SetUICamera: {planeDistance: 7}
  children:
    Bar: {RectTransform: {anchor: top edge, pivot: [0.5, 1], size: [0, 50]}, ImageView: {}}
Late: {active: false, Canvas: {}, SetUICamera: {}}
)";

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f;
}

class Stage final : public Space {
    Routine Complete() override { co_return; }
};

struct Marker final : IClickable {
    Vector2 ClickPosition() const override { return {1, 21}; }
    bool IsAvaliableForClick(int) const override { return true; }
    float ClickableRadius() const override { return .2f; }
    void OnClick(int) override { ++clicks; }

    int clicks = 0;
};

// Keeps the camera on the y axis between 0 and 30, and would rather have it below `softTop`.
struct Strip final : CameraOperatorLimiter {
    std::optional<Vector2> CropPosition(Vector2 position, Vector2, float) const override {
        const Vector2 cropped(0, KMath::Clamp(position.y, 0, 30));
        return cropped != position ? std::optional(cropped) : std::nullopt;
    }
    Vector2 GetOffset(Vector2 position, Vector2) const override {
        return {0, KMath::ClampMin(position.y - softTop, 0)};
    }
    float CropZoom(float zoom) const override { return KMath::Clamp(zoom, 2, 10); }
    float GetZoomTarget(float zoom) const override { return KMath::ClampMin(zoom, 4); }
    void SetupCamera(SpaceCamera& camera) override { camera.SetViewSizeHorizontal(6); }

    float softTop = 30;
};

class CameraTest : public FrameworkTest {
protected:
    explicit CameraTest(PointerKind kind = PointerKind::Finger)
        : FrameworkTest({.width = 500,
                         .height = 1000,
                         .isMobile = kind == PointerKind::Finger,
                         .packagedFolder = ShippedPackage()}) {
        FrameworkModule().AddClass<Stage, Space>("Stage");
        Launch(scene);
        space = Space::Create<Stage>();
    }

    void Play(int frames = 1) { RunFrames(frames, frame); }

    // Shows the space with its camera and operator, and waits until that takes input.
    void Open() {
        space->AddItem(camera);
        space->AddItem(cameraOperator);
        space->SetEnabled(true);
        Play(12);
    }

    Strip& Limit() {
        cameraOperator->SetLimiter(std::make_unique<Strip>());
        return static_cast<Strip&>(*cameraOperator->Limiter());
    }

    Vector2 WorldAt(Vector2 screen) const { return camera->EngineCamera()->ScreenToWorld(screen); }
    static Handle<Camera> UICamera(std::string_view canvas = "UI") {
        return ComponentAt<Canvas>(canvas).AssignedCamera();
    }

    // Two fingers go from one pair of places to another, and stay down.
    void Pinch(Vector2 fromA, Vector2 fromB, Vector2 toA, Vector2 toB, int frames = 1) {
        platform->TouchDown(fromA, 0);
        platform->TouchDown(fromB, 1);
        Play();
        for (int step = 1; step <= frames; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(frames);
            platform->TouchMove(fromA + (toA - fromA) * t, 0);
            platform->TouchMove(fromB + (toB - fromB) * t, 1);
            Play();
        }
    }

    TestPointer pointer{*platform};
    std::shared_ptr<Space> space;
    std::shared_ptr<SpaceCamera> camera = GameEntity::New<SpaceCamera>();
    std::shared_ptr<CameraOperator> cameraOperator = GameEntity::New<CameraOperator>();
};

struct CameraGesture : testing::WithParamInterface<PointerKind>, CameraTest {
    CameraGesture() : CameraTest(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(, CameraGesture, testing::Values(PointerKind::Finger, PointerKind::Mouse),
                         NameOfPointer);

struct MouseCameraTest : CameraTest {
    MouseCameraTest() : CameraTest(PointerKind::Mouse) {}
};

TEST_F(CameraTest, EdgesAndSizesFollowTheScreensShape) {
    EXPECT_THAT(camera->ViewSize(), IsAt(1, 1));
    space->AddItem(camera);
    std::vector<float> zooms;
    int moves = 0;
    const Subscription watches[] = {camera->onZoom.Subscribe([&](float z) { zooms.push_back(z); }),
                                    camera->onMove.Subscribe([&](Vector2) { ++moves; })};

    camera->SetViewSizeHorizontal(2);
    camera->SetBottom(10);
    camera->SetRight(0);
    camera->SetRight(1e-6f);
    EXPECT_THAT(WorldAt({0, 1000}), IsAt(-4, 18));
    EXPECT_THAT(Vector2(camera->Left(), camera->Top()), IsAt(-4, 18));
    EXPECT_EQ(moves, 2);
    EXPECT_FLOAT_EQ(camera->GetDiscretor()(.41f), .6f);

    EXPECT_FALSE(camera->Zoom(4));
    EXPECT_TRUE(camera->Zoom(3));
    camera->SetEnabled(false);
    EXPECT_FALSE(camera->Zoom(2));
    EXPECT_THAT(zooms, testing::ElementsAre(4, 3));
}

TEST_F(CameraTest, FollowsItsTargetBeyondTheDeadZone) {
    const auto target = GameEntity::New<SpacePhysicalItem>();
    camera->target = target;
    Open();
    int moves = 0;
    const Subscription watch = camera->onMove.Subscribe([&](Vector2) { ++moves; });

    target->SetPosition({.15f, 0});
    Play();
    EXPECT_EQ(moves, 0);
    target->SetPosition({1.2f, 0});
    Play();
    EXPECT_THAT(camera->Position(), IsAt(.06f, 0));

    camera->smooth = 0;
    camera->offset = {1, 1};
    camera->forward = {2, 0};
    target->SetDirection(90);
    Play();
    EXPECT_THAT(camera->Position(), IsAt(.2f, -3));

    target->Kill();
    target->SetPosition({9, 9});
    Play();
    EXPECT_THAT(camera->Position(), IsAt(.2f, -3));
}

TEST_F(CameraTest, TheUIAlwaysHasTheOneCameraThatDraws) {
    const auto expectOnly = [](const Handle<Camera>& expected) {
        EXPECT_THAT(Camera::All(), testing::ElementsAre(expected.Get()));
        EXPECT_EQ(UICamera(), expected);
    };
    const Handle<Camera> standIn = ComponentAt<Camera>("DefaultUICamera");
    expectOnly(standIn);
    EXPECT_EQ(ComponentAt<Canvas>("UI").PlaneDistance(), 7);

    space->AddItem(camera);
    expectOnly(standIn);
    for (const bool isShown : {true, false, true}) {
        space->SetEnabled(isShown);
        expectOnly(isShown ? camera->EngineCamera() : standIn);
    }
    space->Destroy();
    expectOnly(standIn);
}

TEST_F(CameraTest, ANewCanvasTakesTheCameraInUse) {
    Open();
    ObjectAt("Late").SetActive(true);
    EXPECT_EQ(UICamera("Late"), camera->EngineCamera());

    space->SetEnabled(false);
    const auto copy = ObjectAt("Late").Clone().GetComponent<Canvas>();
    EXPECT_EQ(copy->AssignedCamera().Get(), &ComponentAt<Camera>("DefaultUICamera"));
}

TEST_F(CameraTest, RemovingAnotherCameraLeavesTheUIAlone) {
    Open();
    SetUICamera::Remove(SceneObject::Create("Other").AddComponent<Camera>());
    EXPECT_EQ(UICamera(), camera->EngineCamera());
    EXPECT_FALSE(ObjectAt("DefaultUICamera").IsActiveSelf());
}

TEST_P(CameraGesture, ADragKeepsTheWorldUnderThePointer) {
    Open();
    pointer.Down(middle);
    for (const Vector2& point : {Vector2(300, 400), Vector2(100, 200), Vector2(100, 200)}) {
        Play();
        pointer.Move(point);
        Play();
        EXPECT_THAT(WorldAt(point), IsAt(0, 0));
    }
    pointer.Up({100, 200});
    Play(5);
    EXPECT_THAT(camera->Position(), IsAt(1.5f, 3));
}

TEST_P(CameraGesture, AFlingCoastsToRestUnlessItIsCaught) {
    Open();
    const auto fling = [&] {
        pointer.Down(middle);
        Play(15);
        pointer.Up(middle - Vector2(0, 12));
        Play();
    };
    fling();
    // It left at 3 units a second, and two passes have come since.
    EXPECT_THAT(cameraOperator->Velocity(), IsAt(0, 3 - 2 * 3 * frame));
    Play(20);
    EXPECT_THAT(cameraOperator->Velocity(), IsAt(0, 0));
    EXPECT_NEAR(camera->Position().y, .12f + 1.5f, .05f);

    fling();
    pointer.Down(middle);
    Play();
    const Vector2 caught = camera->Position();
    Play(5);
    EXPECT_EQ(camera->Position(), caught);
}

TEST_P(CameraGesture, AFrameOfNoLengthDoesNotFling) {
    Open();
    pointer.Down(middle);
    Play();
    pointer.Up(middle - Vector2(0, 100));
    RunFrames(1, 0);
    Play(5);
    EXPECT_THAT(camera->Position(), IsAt(0, 1));
}

TEST_P(CameraGesture, OnlyAShortStillPressOnTheSceneClicks) {
    const auto marker = std::make_shared<Marker>();
    space->clickables.Set(marker);
    Open();
    const struct {
        Vector2 from;
        Vector2 to;
        int frames;
        int clicks;
    } cases[] = {{{350, 600}, {350, 600}, 9, 1}, {{350, 600}, {350, 600}, 11, 0},
                 {{350, 600}, {350, 649}, 3, 1}, {{350, 600}, {350, 651}, 3, 0},
                 {{350, 960}, {350, 940}, 3, 0}, {{350, 940}, {350, 960}, 3, 0}};

    for (const auto& [from, to, frames, clicks] : cases) {
        cameraOperator->SetPosition(marker->ClickPosition() - (from - middle) / 100.f);
        cameraOperator->Crop();
        pointer.Down(from);
        pointer.Move(to);
        Play(frames);
        pointer.Up(to);
        Play();
        EXPECT_EQ(std::exchange(marker->clicks, 0), clicks) << from.y << ' ' << to.y;
    }
}

TEST_P(CameraGesture, AFixedCameraStillReportsTouches) {
    cameraOperator->allowToMove = false;
    Open();
    Vector2 lifted;
    const Subscription watch =
        space->GetContext()->GetArgument<TouchControl>()->onTouchEnd.Subscribe(
            [&](const TouchStory& touch) { lifted = touch.currentWorldPosition; });
    pointer.Down(middle);
    pointer.Up({350, 700});
    Play(5);
    EXPECT_THAT(lifted, IsAt(1, 2));
    EXPECT_EQ(camera->Position(), Vector2());
}

TEST_P(CameraGesture, APressLostWhileHiddenDoesNotSpoilTheNextDrag) {
    Open();
    pointer.Down(middle);
    Play();
    space->SetEnabled(false);
    pointer.Up(middle);
    Play(2);
    space->SetEnabled(true);
    Play();
    EXPECT_FALSE(cameraOperator->IsDragging());

    pointer.Down({250, 800});
    pointer.Move({250, 600});
    Play(2);
    EXPECT_THAT(camera->Position(), IsAt(0, 2));
}

TEST_F(CameraTest, APinchZoomsAndPansAboutTheFingers) {
    Open();
    Pinch({300, 600}, {300, 700}, {200, 400}, {200, 600}, 50);
    Play(2);
    EXPECT_FLOAT_EQ(camera->ViewSizeVertical(), 2.5f);
    EXPECT_NEAR(WorldAt({200, 500}).x, .5f, .02f);
    EXPECT_NEAR(WorldAt({200, 500}).y, 1.5f, .02f);
}

TEST_F(CameraTest, WithoutZoomAndRotationTwoFingersOnlyPan) {
    cameraOperator->allowToZoom = cameraOperator->allowToRotate = false;
    Open();
    Pinch({400, 800}, {400, 900}, {200, 650}, {400, 650}, 4);
    EXPECT_THAT(camera->Position(), IsAt(1, 2));
    EXPECT_EQ(camera->ViewSizeVertical(), 5);
    EXPECT_EQ(camera->Direction(), 0);
}

TEST_F(CameraTest, FingersOnOnePointNeitherZoomNorTurn) {
    Open();
    for (const auto& [from, to] : {std::pair(0.f, 100.f), std::pair(100.f, 0.f)}) {
        const Vector2 before = camera->Position();
        Pinch({400, 800 - from}, {400, 800 + from}, {400, 800 - to}, {400, 800 + to});
        platform->TouchUp({400, 800 - to}, 0);
        platform->TouchUp({400, 800 + to}, 1);
        Play(2);
        EXPECT_THAT(camera->Position(), IsAt(before.x, before.y));
        EXPECT_EQ(camera->ViewSizeVertical(), 5);
    }
}

TEST_F(CameraTest, ATurnedCameraRightsItselfWhenLetGo) {
    Open();
    const std::size_t routines = GlobalCoroutine::GetCore().Count();
    Pinch({150, 500}, {350, 500}, {250, 400}, {250, 600}, 10);
    EXPECT_NEAR(camera->Direction(), 270, .01f);
    EXPECT_THAT(WorldAt({250, 600}), IsAt(1, 0));

    platform->TouchUp({250, 400}, 0);
    platform->TouchUp({250, 600}, 1);
    Play(5);
    EXPECT_NEAR(camera->Direction(), 306, .01f);
    Play(10);
    EXPECT_EQ(camera->Direction(), 0);
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), routines);
}

TEST_F(MouseCameraTest, NothingOutlivesTheSpace) {
    cameraOperator->allowToRotate = false;
    Open();
    const std::size_t routines = GlobalCoroutine::GetCore().Count();
    for (int click = 0; click < 3; ++click) {
        pointer.Down(middle);
        pointer.Up(middle);
        Play();
    }
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), routines + 1);

    const std::weak_ptr<TouchControl> controls = cameraOperator->GetControls();
    space->Destroy();
    Play(2);
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), routines - 3);
    cameraOperator.reset();
    EXPECT_TRUE(controls.expired());
}

TEST_F(MouseCameraTest, TheWheelZoomsWithinTheLimitsAndTheZoomSettles) {
    Limit();
    Open();
    platform->MouseWheel(-3);
    Play();
    EXPECT_EQ(camera->ViewSizeVertical(), 7);
    platform->MouseWheel(-50);
    Play();
    EXPECT_NEAR(camera->ViewSizeVertical(), 4 - 2 * .92f * .92f, 1e-4f);
    Play(50);
    EXPECT_NEAR(camera->ViewSizeVertical(), 4, 1e-3f);

    cameraOperator->allowToZoom = false;
    platform->MouseWheel(3);
    Play();
    EXPECT_NEAR(camera->ViewSizeVertical(), 4, 1e-3f);
}

TEST_F(CameraTest, AnOperatorSetsUpACameraThatComesLater) {
    Limit();
    cameraOperator->SetPosition({5, 50});
    space->AddItem(cameraOperator);
    space->SetEnabled(true);
    Play();
    Open();
    EXPECT_EQ(cameraOperator->Limiter()->GetCamera(), camera);
    EXPECT_EQ(camera->ViewSizeVertical(), 10);
    EXPECT_THAT(camera->Position(), IsAt(0, 30));

    pointer.Down(middle);
    pointer.Move({400, 600});
    Play(2);
    EXPECT_THAT(camera->Position(), IsAt(0, 28));
}

TEST_F(CameraTest, AHardLimitStopsOnlyTheInertiaAgainstIt) {
    Limit();
    Open();
    cameraOperator->SetPosition({1, -1});
    cameraOperator->SetVelocity({2, 3});
    cameraOperator->Crop();
    EXPECT_THAT(camera->Position(), IsAt(0, 0));
    EXPECT_THAT(cameraOperator->Velocity(), IsAt(0, 3));
}

TEST_F(CameraTest, ACameraBeyondTheSoftLimitDriftsBackWhenLetGo) {
    Limit().softTop = 0.5f;
    Open();
    pointer.Down(middle);
    pointer.Move({250, 400});
    Play(20);
    EXPECT_THAT(camera->Position(), IsAt(0, 2));
    pointer.Up({250, 400});
    Play(50);
    EXPECT_LE(camera->Position().y, .5f);
}

TEST_F(CameraTest, ShowingAPositionTakesTheCameraAlong) {
    using enum EasingFunctions::Easing;
    Open();
    cameraOperator->SetVelocity({5, 5});
    RunningRoutine glide =
        space->coroutine.Run(cameraOperator->ShowPositionLogic({0, 8}, 9, 1, InQuad));
    Play(25);
    EXPECT_THAT(camera->Position(), IsAt(0, 2));
    EXPECT_NEAR(camera->ViewSizeVertical(), 6, 1e-3f);
    Play(26);
    EXPECT_FALSE(glide.IsRunning());

    glide = space->coroutine.Run(
        cameraOperator->ShowPositionLogic({3, 0}, CameraOperator::sameZoom, 0, Linear));
    EXPECT_TRUE(glide.IsRunning());
    Play();
    EXPECT_FALSE(glide.IsRunning());
    EXPECT_THAT(camera->Position(), IsAt(3, 0));
    EXPECT_EQ(camera->ViewSizeVertical(), 9);
}

} // namespace
} // namespace Kovalt
