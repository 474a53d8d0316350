/*
 * Turns fingers or the mouse into touch stories, raises events about them and hands them to a
 * control provider. ControlRoutine runs ControlFrame step by step while the provider is in
 * control. Each such frame ends the stories whose pointer was lost, reads the input, passes the
 * stories on and drops the complete ones. A story goes through Begin, a Refresh for each frame
 * read and End, and `touches` keeps it between frames. Event handlers and the provider's control
 * calls run under Console::Guard.
 */
#include "framework/controls/touch_control.h"

#include "base/utilities/vector_extensions.h"
#include "engine/core/console.h"
#include "engine/drawing/camera.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_router.h"

#include <algorithm>

namespace Kovalt::inline Controls {
namespace {

// Input is read only after the provider has been in control for longer than this: with control
// gained at 10, reading starts after 10.2.
constexpr double controlDelay = .2;
constexpr float clickDuration = .3f;
// A click moves by no more than this part of the screen's shorter side, in whole pixels.
constexpr int clickToleranceDivisor = 200;

const MouseState& Mouse() {
    return Input::Instance().Mouse();
}

std::span<const Touch> Fingers() {
    return Input::Instance().Touches();
}

bool IsFirstFingerIn(TouchPhase phase) {
    return !Fingers().empty() && Fingers().front().phase == phase;
}

bool IsInWindow(Vector2 point) {
    const ScreenInfo screen = Platform::Current().Screen();
    return Rect::FromCorners({}, {screen.width, screen.height}).Contains(point);
}

bool IsClick(const TouchStory& story) {
    const ScreenInfo screen = Platform::Current().Screen();
    // Whole division: a screen of 1920 by 1080 gives 1080 / 200 = 5 pixels.
    const int tolerance = std::min(screen.width, screen.height) / clickToleranceDivisor;
    return story.DeltaTime() < clickDuration &&
           EngineUtils::MagnitudeIsLessThan(story.deltaScreenPosition,
                                            static_cast<float>(tolerance));
}

// An error that left the control routine would leave the player without input for good.
void Announce(const auto& event, const auto&... arguments) {
    Console::Guard([&] { event.Raise(arguments...); });
}

// A held key passes on the frame's time, so its speed does not depend on the frame rate: a frame
// of 0.02 scrolls by 0.02. The wheel and the two keys are reported separately, so one frame may
// make three calls.
void Scroll(ITouchControlProvider& provider) {
    if (Mouse().wheel != 0)
        provider.ScrollControl(Mouse().wheel);
    if (Input::Instance().StateOf(Key::Minus).held)
        provider.ScrollControl(-FrameTime::Delta());
    if (Input::Instance().StateOf(Key::Equals).held)
        provider.ScrollControl(FrameTime::Delta());
}

} // namespace

TouchControl::TouchControl() : isMobilePlatform(Platform::Current().Info().isMobile) {}

// The control must already be owned by a shared_ptr, as shared_from_this requires.
Routine TouchControl::ControlRoutine(std::weak_ptr<ITouchControlProvider> provider) {
    return Controlling(shared_from_this(), std::move(provider));
}

void TouchControl::TouchControls() {
    if (Fingers().empty())
        Announce(onNonTouch);
    for (const Touch& finger : Fingers()) {
        const bool isOverUI = IsOverUI(finger.fingerId);
        if (finger.phase == TouchPhase::Began && !isOverUI)
            Begin(finger.fingerId, finger.position);

        // A finger that came down over the UI has no story and is passed over until it is lifted,
        // wherever it moves. One that began elsewhere keeps its story over the UI, and isOverUI
        // tells so.
        const auto story = std::ranges::find(touches, finger.fingerId, &TouchStory::fingerId);
        if (story == touches.end())
            continue;
        // A new finger comes here in the same frame as its Begin, with a screen movement of zero.
        Refresh(*story, finger.position, isOverUI);
        if (finger.IsLifted())
            Lift(*story, finger.phase == TouchPhase::Canceled);
    }
}

void TouchControl::DesktopControls() {
    const MouseState& mouse = Mouse();
    // The mouse has one story at most, under finger id 0. It begins only when the button goes down
    // off the UI; a press that starts on the UI counts as no touch.
    if (touches.empty()) {
        if (!mouse.left.down || IsOverUI()) {
            Announce(onNonTouch);
            return;
        }
        Begin(0, mouse.position);
    }
    Refresh(touches.front(), mouse.position, IsOverUI());
    // A press let go outside the window ends as cancelled. If the button goes down and up within
    // one frame, the story begun above is lifted here at once.
    if (mouse.left.up)
        Lift(touches.front(), mouse.left.canceled || !IsInWindow(mouse.position));
}

bool TouchControl::IsOverUI() {
    return PointerRouter::Instance().IsOverUI();
}

bool TouchControl::IsOverUI(int pointerId) {
    return PointerRouter::Instance().IsOverUI(pointerId);
}

// Needs controlCamera. The position of the camera's parent is taken off, so that a move of the
// parent, which carries the camera along, does not count as a move of the pointer: a point at (12,
// 5) with the parent at (10, 0) gives (2, 5).
Vector2 TouchControl::ScreenToWorldPosition(Vector2 screen) const {
    const SceneObject* const rig = controlCamera->Object().Parent();
    return controlCamera->ScreenToWorld(screen) - (rig ? Vector2(rig->Position()) : Vector2());
}

bool TouchControl::IsBegan() const {
    return isMobilePlatform ? IsFirstFingerIn(TouchPhase::Began) : Mouse().left.down;
}

// On mobile only the first finger counts, and one whose phase is Canceled gives false.
bool TouchControl::IsEnded() const {
    return isMobilePlatform ? IsFirstFingerIn(TouchPhase::Ended) : Mouse().left.up;
}

bool TouchControl::IsPress() const {
    return isMobilePlatform ? !Fingers().empty() : Mouse().left.held;
}

bool TouchControl::IsMulitouch() const {
    return isMobilePlatform && Fingers().size() > 1;
}

Vector2 TouchControl::GetPoint() const {
    if (!isMobilePlatform)
        return Mouse().position;
    return Fingers().empty() ? Vector2() : Fingers().front().position;
}

// For the mouse this is the movement since the last call, not since the last frame, so two callers
// would take parts of it from each other. Calls at (10, 0) and then (14, 0) give (4, 0) for the
// second. In the frame of a press the result is zero, but the position is still stored, so the
// next call measures from there.
Vector2 TouchControl::GetDeltaPoint() {
    if (isMobilePlatform)
        return Fingers().empty() ? Vector2() : Fingers().front().delta;
    const Vector2 last = std::exchange(lastMousePosition, Mouse().position);
    return Mouse().left.down ? Vector2() : Mouse().position - last;
}

Routine TouchControl::Controlling(std::weak_ptr<TouchControl> owner,
                                  std::weak_ptr<ITouchControlProvider> receiver) {
    // Empty while there is no control, and otherwise the time at which control was found to be
    // there.
    std::optional<double> availableSince;
    const auto step = [&] {
        // Both are locked for one step only, so the waiting routine keeps neither alive, and it
        // ends once either is gone.
        const auto control = owner.lock();
        const auto provider = receiver.lock();
        if (!control || !provider || !provider->IsAliveControls())
            return false;

        // Losing control, a time scale of zero or a missing camera starts the delay afresh.
        // Stories stay in `touches` meanwhile, and CancelAbandoned sorts them out at the next
        // reading.
        if (!provider->IsControl() || FrameTime::Scale() == 0 || !control->controlCamera)
            availableSince.reset();
        else if (!availableSince)
            availableSince = FrameTime::Now();
        else if (FrameTime::Now() - *availableSince > controlDelay)
            control->ControlFrame(*provider);
        return true;
    };
    while (step())
        co_yield NextStep;
}

void TouchControl::ControlFrame(ITouchControlProvider& provider) {
    // Must come before the reading: a new touch may have the id of a lost one and would otherwise
    // be taken for its continuation.
    CancelAbandoned(provider);
    if (isMobilePlatform) {
        TouchControls();
    } else {
        DesktopControls();
        Console::Guard([&] { Scroll(provider); });
    }
    // Stories lifted in this frame are still listed, so the provider sees their end before
    // RemoveComplete drops them.
    if (!touches.empty())
        Console::Guard([&] { provider.Control(touches); });
    RemoveComplete(provider);
}

// Its pointer was let go while no input was being read.
bool TouchControl::IsAbandoned(const TouchStory& story) const {
    // The story comes from an earlier reading, so a button that goes down now belongs to a new
    // press. One that is neither held nor just let go was released unseen.
    if (!isMobilePlatform)
        return Mouse().left.down || (!Mouse().left.held && !Mouse().left.up);
    // A finger with the same id in the phase Began is likewise a new one, so it does not keep the
    // old story alive.
    return std::ranges::none_of(Fingers(), [&](const Touch& finger) {
        return finger.fingerId == story.fingerId && finger.phase != TouchPhase::Began;
    });
}

// Uses End and not Lift, so a lost touch raises onTouchEnd but never onTouchClick.
void TouchControl::CancelAbandoned(ITouchControlProvider& provider) {
    for (TouchStory& story : touches)
        if (IsAbandoned(story))
            End(story, true);
    RemoveComplete(provider);
}

void TouchControl::RemoveComplete(ITouchControlProvider& provider) {
    // Only a removal that empties the list reports the release, so idle frames do not repeat it.
    if (std::erase_if(touches, std::mem_fn(&TouchStory::IsComplete)) > 0 && touches.empty())
        Console::Guard([&] { provider.OnReleaseControl(); });
}

void TouchControl::Begin(int fingerId, Vector2 position) {
    const Vector2 world = ScreenToWorldPosition(position);
    touches.push_back({.fingerId = fingerId,
                       .beginTime = FrameTime::Now(),
                       .beginScreenPosition = position,
                       .currentScreenPosition = position,
                       .beginWorldPosition = world,
                       .currentWorldPosition = world});
    Announce(onTouchBegin, touches.back());
}

void TouchControl::Refresh(TouchStory& story, Vector2 position, bool isOverUI) {
    const Vector2 world = ScreenToWorldPosition(position);
    // The exchange stores the new position and gives back the old one: going from (3, 0) to (5, 0)
    // makes the delta (2, 0).
    story.deltaScreenPosition = position - std::exchange(story.currentScreenPosition, position);
    story.deltaWorldPosition = world - std::exchange(story.currentWorldPosition, world);
    story.isOverUI = isOverUI;
    Announce(onTouch, story);
}

void TouchControl::End(TouchStory& story, bool isCanceled) {
    story.endTime = FrameTime::Now();
    // The end is wherever the last Refresh put the story, so a lifted pointer must be refreshed
    // first, as both callers of Lift do.
    story.endScreenPosition = story.currentScreenPosition;
    story.endWorldPosition = story.currentWorldPosition;
    // Begin has set both starting positions, so they can be dereferenced here.
    story.completeDeltaScreenPosition = story.currentScreenPosition - *story.beginScreenPosition;
    story.completeDeltaWorldPosition = story.currentWorldPosition - *story.beginWorldPosition;
    story.isCanceled = isCanceled;
    Announce(onTouchEnd, story);
}

// Handlers of onTouchClick run after those of onTouchEnd and see the story with its end filled in.
void TouchControl::Lift(TouchStory& story, bool isCanceled) {
    End(story, isCanceled);
    if (IsClick(story))
        Announce(onTouchClick, story);
}

} // namespace Kovalt::inline Controls
