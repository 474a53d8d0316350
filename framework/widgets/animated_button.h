#pragma once

#include "base/utilities/routine.h"
#include "engine/scene/method_call.h"
#include "engine/ui/pointer.h"

namespace Kovalt {

class ContentAnimator;

} // namespace Kovalt

namespace Kovalt::inline Widgets {

// A menu button that plays its press animation before it reports the click: "Pressed" starts on
// the down, and the click follows a tenth of a second later, whatever the pointer does meanwhile.
// Every press is reported, also one that comes before the last one's click.
class AnimatedButton final : public Component, public PressHandler {
public:
    static constexpr float clickDelay = 0.1f;

    static void Describe(FieldTable<AnimatedButton>& table);

    // Does nothing while the button is not active.
    void Press();
    void InvokeOnClickAction() const { onClick.Raise(); }

    bool interactable = true;
    UIEvent<> onClick;

private:
    void Start() override;
    // Only the primary button makes presses: the mouse's left one, or a finger.
    void OnPointerDown(const PointerEvent&) override;

    Routine ClickLater();

    Handle<ContentAnimator> animator;
};

} // namespace Kovalt::inline Widgets
