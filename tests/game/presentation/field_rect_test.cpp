/*
 * Moves one area between a plain layout at x 0 and a roomy one at x 300, and checks when it moves,
 * for how long and what waits for it. The fixture builds the scene without a controller. A test
 * that adds one finds the area already on its way to the plain layout, so tests about messages
 * first let that move end. The last test adds no controller and watches the area alone.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image_view.h"
#include "framework/labels/rect_transform_lerp.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/presentation/field_rect_controller.h"
#include "game/presentation/ui_area_rect.h"
#include "tests/support/game_test.h"

namespace KMatchThree {
namespace {

struct Level : Space {
    Routine Complete() override { return {}; }
};

// The launched game with one level space and one board area, whose layouts lie side by side.
class FieldRects : public GameTest {
protected:
    FieldRects() {
        GameModule().AddClass<Level, Space>("Test.Level");
        LaunchGame();
        SceneObject& screen = SceneObject::Create("BoardScreen");
        screen.AddComponent<Canvas>();
        SceneObject& plain = SceneObject::Create("Plain", &screen);
        plain.AddComponent<RectTransform>();
        SceneObject& roomy = SceneObject::Create("Roomy", &screen);
        roomy.AddComponent<RectTransform>().SetAnchoredPosition({300, 0});
        SceneObject& object = SceneObject::Create("Area", &screen);
        // The area stays inactive until its lerp has both ends and its tag an ID, so its
        // components first become active fully set up.
        object.SetActive(false);
        object.AddComponent<RectTransform>();
        object.AddComponent<ImageView>();
        lerp = object.AddComponent<RectTransformLerp>();
        lerp->rectStart = plain.Rectangle();
        lerp->rectEnd = roomy.Rectangle();
        area = object.AddComponent<UIAreaRect>();
        area->contextTag.ID = FieldRectController::fieldRect;
        object.SetActive(true);
        space = Space::Create<Level>();
        space->SetEnabled(true);
    }

    std::shared_ptr<FieldRectController> AddController() {
        auto controller = GameEntity::New<FieldRectController>();
        space->AddItem(controller);
        return controller;
    }

    // Frames until the areas stand still, or a second has passed.
    int FramesToArrive(const FieldRectController& controller, float delta = 1.f / 60) {
        int frames = 0;
        // The bound makes a move that never ends return 60 instead of hanging the test.
        while (controller.IsAnimating() && frames < 60) {
            RunFrames(1, delta);
            ++frames;
        }
        return frames;
    }

    float X() const { return lerp->Object().Rectangle()->AnchoredPosition().x; }

    Handle<RectTransformLerp> lerp;
    Handle<UIAreaRect> area;
    std::shared_ptr<Level> space;
};

TEST_F(FieldRects, MakeRoomWhileAnyMessageIsShownAndHoldThePagesMeanwhile) {
    EXPECT_FALSE(area->Object().GetComponent<ImageView>()->IsEnabled());
    const auto controller = AddController();
    // It starts in the roomy layout and moves to the plain one.
    EXPECT_TRUE(controller->IsAnimating());
    FramesToArrive(*controller);
    EXPECT_FLOAT_EQ(X(), 0);

    // Messages are told apart by address, not by value: both variables hold 0 and still count as
    // two.
    const int dialogue = 0;
    const int booster = 0;
    controller->SetMessageState(&dialogue, true);
    RunFrames(2);
    EXPECT_TRUE(Page::HasActiveAnimations());
    controller->SetMessageState(&booster, true);
    FramesToArrive(*controller);
    EXPECT_FLOAT_EQ(X(), 300);
    EXPECT_FALSE(Page::HasActiveAnimations());
    area->UpdateParameters();
    EXPECT_FLOAT_EQ(area->Position().x, 300);
    EXPECT_EQ(area->ScreenSize(), ObjectAt("BoardScreen").Rectangle()->Size());

    // The booster's message still holds the roomy layout.
    controller->SetMessageState(&dialogue, false);
    FramesToArrive(*controller);
    EXPECT_FLOAT_EQ(X(), 300);
    // A message that is shown already changes nothing.
    controller->SetMessageState(&booster, true);
    EXPECT_FALSE(controller->IsAnimating());
    controller->SetMessageState(&booster, false);
    EXPECT_TRUE(controller->IsAnimating());
    FramesToArrive(*controller);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(FieldRects, TurnAroundHalfwayWithoutASecondMove) {
    const auto controller = AddController();
    FramesToArrive(*controller);
    const int dialogue = 0;
    controller->SetMessageState(&dialogue, true);
    RunFrames(10);
    // A whole move takes about 20 frames, so ten lead halfway from plain at 0 to roomy at 1.
    EXPECT_NEAR(controller->CurrentRectTime(), .5f, .06f);
    controller->SetMessageState(&dialogue, false);
    // Turning back costs only the way already gone; ending the first move before a second would
    // take about 10 + 20 frames.
    EXPECT_LE(FramesToArrive(*controller), 11);
    EXPECT_FLOAT_EQ(controller->CurrentRectTime(), 0);
}

TEST_F(FieldRects, CountRealTimeInCappedFrames) {
    struct Case {
        float scale;
        float delta;
        int frames;
    };
    for (const auto& [scale, delta, frames] :
         {Case{1, 1.f / 60, 20}, Case{15, 1.f / 60, 20}, Case{1, .1f, 7}}) {
        // A move lasts about a third of a second, 20 frames of 1/60 s. At scale 15, scaled time
        // would end it in 2 frames. Frames of .1 s would need 4 if counted whole; 7 means that
        // each counts for about .05 s.
        space->time->SetScale(scale);
        const auto controller = AddController();
        EXPECT_NEAR(FramesToArrive(*controller, delta), frames, 1) << scale << ' ' << delta;
        // The next case's controller must have the area to itself.
        controller->Kill();
    }
}

TEST_F(FieldRects, NeverLeaveThePagesWaitingForASpaceThatIsGone) {
    const auto controller = AddController();
    RunFrames(3);
    // Unless the move is still under way here, the last expectation proves nothing.
    ASSERT_TRUE(Page::HasActiveAnimations());
    space->Destroy();
    RunFrames(2);
    EXPECT_FALSE(Page::HasActiveAnimations());
}

TEST_F(FieldRects, AnAreaTellsOfEachChangeOfItsRectangleAndMeasuresItselfOutsideACanvas) {
    int changes = 0;
    const Subscription listener = area->onChanged.AddListener([&] { ++changes; });
    RectTransform& rectangle = *area->Object().Rectangle();
    rectangle.SetSizeDelta({200, 100});
    RunFrames(2);
    // Two frames have passed since the change, yet it is told once, not once a frame.
    EXPECT_EQ(changes, 1);

    area->UpdateParameters();
    const Vector2 place = area->Position();
    const Vector2 screenSize = area->ScreenSize();
    // Without a canvas above it, the area keeps its last measured position and screen size; only
    // its size follows the rectangle.
    area->Object().SetParent(nullptr);
    rectangle.SetAnchoredPosition({-500, 40});
    rectangle.SetSizeDelta({120, 80});
    area->UpdateParameters();
    EXPECT_EQ(area->Position(), place);
    EXPECT_EQ(area->ScreenSize(), screenSize);
    EXPECT_EQ(area->Size(), rectangle.Size());
}

} // namespace
} // namespace KMatchThree
