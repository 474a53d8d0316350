/*
 * Checks which handlers a pointer's events reach, in what order, and how a press turns into a
 * click, a drag or a cancellation. Handlers on a list and on the button inside it write to one
 * shared log, which a test empties as it reads, so each check covers only what came since the one
 * before. The icon in the button has no handler, so events on it have to find their way up to the
 * parents.
 */
#include "engine/core/errors.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_router.h"
#include "tests/support/ui_test.h"

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes down the events that it gets, and runs `onEvent` after each.
struct Witness : Component {
    // The log and the copy of the event are written before the hook runs, so they are complete
    // even if the hook throws or destroys the object.
    void Note(std::string what, const PointerEvent& event) {
        *log += (log->empty() ? "" : ", ") + what + (event.canceled ? " canceled" : "");
        last = event;
        if (onEvent)
            onEvent();
    }

    std::string* log = nullptr;
    PointerEvent last;
    std::function<void()> onEvent;
};

struct Pressed : Witness, PressHandler {
    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(const PointerEvent& event) override {
        Note(event.dragging ? "up dragging" : "up", event);
    }
    void OnClick(const PointerEvent& event) override { Note("click", event); }
};

struct Dragged : Witness, DragHandler, WheelHandler {
    // The answer decides whether this handler takes the drag and when; it is not logged.
    DragStart OnGrab(const PointerEvent&) override { return start; }
    void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(const PointerEvent& event) override { Note("end", event); }
    void OnWheel(const PointerEvent& event) override { Note("wheel", event); }

    DragStart start = DragStart::PastThreshold;
};

// A button with an icon, in a list.
class PointerTest : public UITest {
protected:
    PointerTest() {
        StartUI(R"(
List:
  RectTransform: {size: 800}
  ImageView: {}
  children:
    Button:
      RectTransform: {size: 200}
      ImageView: {}
      children: {Icon: {RectTransform: {size: 50}, ImageView: {}}})");
        list = &ObjectAt("UI/List").AddComponent<Dragged>();
        button = &ObjectAt("UI/List/Button").AddComponent<Pressed>();
        // The log belongs to the fixture, so it can still be read after a test has destroyed the
        // components.
        list->log = button->log = &log;
    }

    std::string TakeLog() { return std::exchange(log, {}); }
    static bool IsOverUI(int id) { return PointerRouter::Instance().IsOverUI(id); }

    std::string log;
    Handle<Dragged> list;
    Handle<Pressed> button;
};

TEST_F(PointerTest, ATapOnAChildClicksItsParentThoughTheFingerWobbles) {
    // The icon reaches 25 from the middle. The press starts on it and ends beside it, at 30, but
    // both places belong to the button and a shift of 10 is too small for a drag.
    Down(At(20, 0), 4);
    EXPECT_EQ(button->last.over->name, "Icon");
    Move(At(30, 0), 4);
    Up(At(30, 0), 4);
    EXPECT_EQ(TakeLog(), "down, up, click");
    EXPECT_EQ(button->last.over->name, "Button");
    EXPECT_EQ(button->last.pointerId, 4);
}

TEST_F(PointerTest, TheMouseClicksWithinOneFrameAndTurnsItsWheel) {
    platform->MouseDown(At(0, 0));
    platform->MouseUp(At(0, 0));
    // The button does not handle the wheel, so the turn passes on to the list around it.
    platform->MouseWheel(-2);
    RunFrames(2);
    EXPECT_EQ(TakeLog(), "down, up, click, wheel");
    EXPECT_EQ(list->last.wheel, -2);
}

TEST_F(PointerTest, ADragThatAParentTakesCancelsTheClick) {
    Down(At(0, 0));
    // Past the threshold the list takes over: the button is released first, marked as dragging and
    // without a click, and only then does the drag begin.
    Move(At(0, 60));
    EXPECT_EQ(TakeLog(), "down, up dragging, begin, drag");
    RunFrames();
    Move(At(0, 0));
    // Going back by 60 in the units of `At` arrives as 30, so `delta` is measured in units twice
    // as large.
    EXPECT_EQ(list->last.delta, Vector2(0, -30));
    Up(At(0, 0));
    EXPECT_EQ(TakeLog(), "drag, end");
}

TEST_F(PointerTest, WithoutADragAPressClicksOnlyIfItEndsOverItsHandler) {
    list->start = DragStart::Never;
    Down(At(0, 0));
    // Leaving the button does not spoil the press, as the lift at 90 is back within its 100.
    Move(At(0, 300));
    Up(At(0, 90));
    EXPECT_EQ(TakeLog(), "down, up, click");

    Down(At(0, 0));
    Up(At(0, 300));
    EXPECT_EQ(TakeLog(), "down, up");
    EXPECT_EQ(button->last.over->name, "List");
}

TEST_F(PointerTest, AnObjectThatTakesItsOwnDragStaysPressed) {
    auto& own = button->Object().AddComponent<Dragged>();
    own.log = &log;
    // With this start even a tap without movement becomes a drag, which is why no click follows.
    // The press is not given up at its beginning but lasts until the lift.
    own.start = DragStart::AtOnce;
    Tap(At(0, 0));
    EXPECT_EQ(TakeLog(), "down, begin, drag, up dragging, end");
}

TEST_F(PointerTest, AnInterruptedPressOrDragIsEndedOnce) {
    auto& group = list->Object().AddComponent<CanvasGroup>();
    const std::function<void()> interruptions[] = {
        [&] { platform->Inject(TouchEvent{0, TouchPhase::Canceled, At(0, 0)}); },
        [&] { platform->SetFocus(false); }, [&] { list->Object().SetActive(false); },
        [&] { group.interactable = false; }};

    for (const auto& interrupt : interruptions) {
        for (const bool drags : {false, true}) {
            Down(At(0, 0));
            // A move by 60 hands the pointer to the list, so the interruption has to end a drag; a
            // move by 0 leaves a press to be ended. The log is emptied so that only the
            // interruption's own event counts.
            Move(At(0, drags ? 60 : 0));
            TakeLog();
            interrupt();
            RunFrames();
            // Everything works again before the finger lifts, so a second ending would show up in
            // the log.
            list->Object().SetActive(true);
            group.interactable = true;
            Up(At(0, 0));
            EXPECT_EQ(TakeLog(), drags ? "end canceled" : "up canceled");
        }
    }
}

TEST_F(PointerTest, HandlersMayBeDestroyedInMidPress) {
    button->onEvent = [&] { button->Object().Destroy(); };
    Down(At(0, 0));
    // The button is gone, so it gets no release when the drag begins. The list still gets the drag
    // that comes together with the beginning, but nothing from the later move and lift.
    list->onEvent = [&] { list->Object().Destroy(); };
    Move(At(0, 60));
    Move(At(0, 90));
    Up(At(0, 0));
    EXPECT_EQ(TakeLog(), "down, begin, drag");
}

TEST_F(PointerTest, WhatAHandlerThrowsIsLogged) {
    button->onEvent = [] { throw Error("stuck"); };
    Tap(At(0, 0));
    EXPECT_EQ(TakeLog(), "down, up, click");
    // One error for each of the three events: a throw in one does not keep the next from being
    // sent.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("stuck"), testing::_, testing::_));
}

TEST_F(PointerTest, AHandlerServesOneFingerAtATime) {
    Down(At(0, 0), 0);
    // The second finger lands on a button that is already held. It is ignored altogether, and its
    // move by 80 does not start a drag of the list either.
    Down(At(50, 0), 1);
    Move(At(50, 80), 1);
    Up(At(50, 0), 1);
    EXPECT_EQ(TakeLog(), "down");
    Up(At(0, 0), 0);
    EXPECT_EQ(TakeLog(), "up, click");
}

TEST_F(PointerTest, TellsWhichPointersAreOverTheUI) {
    platform->MouseMove(At(0, 390));
    Down(At(0, 0), 1);
    Down(At(0, 410), 2);
    EXPECT_TRUE(IsOverUI(PointerEvent::mouseId));
    EXPECT_TRUE(IsOverUI(1));
    EXPECT_FALSE(IsOverUI(2));

    // The lift closes the list, and is still not meant for the board behind it.
    button->onEvent = [&] { list->Object().SetActive(false); };
    Up(At(0, 0), 1);
    // The lifted pointer keeps its answer for the rest of the frame, although the list under it is
    // hidden, while the mouse, which merely hovers, loses it at once.
    EXPECT_TRUE(IsOverUI(1));
    EXPECT_FALSE(IsOverUI(PointerEvent::mouseId));
    RunFrames();
    EXPECT_FALSE(IsOverUI(1));
}

} // namespace
} // namespace Kovalt
