#pragma once

#include "base/utilities/routine.h"
#include "engine/core/event.h"
#include "engine/scene/handle.h"
#include "framework/controls/touch_story.h"

#include <span>
#include <vector>

namespace Kovalt::inline Engine {

class Camera;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Controls {

// The one receiver of a touch control's stories. What it throws on getting input is logged.
class ITouchControlProvider {
public:
    virtual ~ITouchControlProvider() = default;

    // In every frame that has stories, those that have just ended included. A provider that moves
    // the camera corrects their current world positions.
    virtual void Control(std::span<TouchStory> touches) = 0;
    // The last story is gone.
    virtual void OnReleaseControl() = 0;
    // False ends the control routine for good.
    virtual bool IsAliveControls() const = 0;
    // False only suspends it.
    virtual bool IsControl() const = 0;
    // The wheel and the zoom keys of a desktop.
    virtual void ScrollControl(float amount) = 0;
};

// Turns the fingers of a phone, or the mouse of a desktop, into stories. A press that begins over
// the UI gets none.
class TouchControl : public std::enable_shared_from_this<TouchControl> {
public:
    TouchControl();

    // Reads a frame of input in each step, once the provider has been in control for 0.2 s on end.
    // It ends with the provider or with this control, which must be held by a shared_ptr.
    Routine ControlRoutine(std::weak_ptr<ITouchControlProvider> provider);
    // One frame of either kind of input. Complete stories stay until the routine removes them.
    void TouchControls();
    void DesktopControls();

    int TouchCount() const { return static_cast<int>(touches.size()); }
    // In the order in which they began.
    std::span<const TouchStory> Touches() const { return touches; }

    // For the mouse, and for a finger.
    static bool IsOverUI();
    static bool IsOverUI(int pointerId);
    // Relative to the position of the camera's parent.
    Vector2 ScreenToWorldPosition(Vector2 screen) const;

    // The primary pointer, whether it has a story or not: the first finger, or the mouse.
    bool IsBegan() const;
    bool IsEnded() const;
    bool IsPress() const;
    bool IsMulitouch() const;
    Vector2 GetPoint() const;
    Vector2 GetWorldPoint() const { return ScreenToWorldPosition(GetPoint()); }
    // A finger's movement since the last frame, but the mouse's since the last call.
    Vector2 GetDeltaPoint();

    // There is no control without it.
    Handle<Camera> controlCamera;
    bool isMobilePlatform;

    // A handler that needs the story later keeps a copy. What one throws is logged, and input goes
    // on. onTouch comes in every frame of a story, the first and the last included.
    Event<const TouchStory&> onTouchBegin;
    Event<const TouchStory&> onTouch;
    Event<const TouchStory&> onTouchEnd;
    // After the end of a story that was short and stood nearly still in its last frame.
    Event<const TouchStory&> onTouchClick;
    Event<> onNonTouch;

private:
    static Routine Controlling(std::weak_ptr<TouchControl> owner,
                               std::weak_ptr<ITouchControlProvider> receiver);
    void ControlFrame(ITouchControlProvider& provider);
    bool IsAbandoned(const TouchStory& story) const;
    void CancelAbandoned(ITouchControlProvider& provider);
    void RemoveComplete(ITouchControlProvider& provider);

    void Begin(int fingerId, Vector2 position);
    void Refresh(TouchStory& story, Vector2 position, bool isOverUI);
    void End(TouchStory& story, bool isCanceled);
    void Lift(TouchStory& story, bool isCanceled);

    std::vector<TouchStory> touches;
    Vector2 lastMousePosition;
};

} // namespace Kovalt::inline Controls
