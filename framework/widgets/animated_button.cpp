/*
 * Turns a pointer press into an animation and a delayed click. OnPointerDown leads to Press, which
 * starts the animator and hands ClickLater to the global coroutine; that raises onClick after the
 * delay.
 */
#include "framework/widgets/animated_button.h"

#include "engine/scene/field_table.h"
#include "engine/scene/scene_object.h"
#include "framework/animation/content_animator.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"

namespace Kovalt::inline Widgets {

void AnimatedButton::Describe(FieldTable<AnimatedButton>& table) {
    table.Field("interactable", &AnimatedButton::interactable);
    table.Field("onClick", &AnimatedButton::onClick);
    table.Method("Press", &AnimatedButton::Press);
    table.Method("InvokeOnClickAction", &AnimatedButton::InvokeOnClickAction);
}

void AnimatedButton::Press() {
    if (!IsActiveAndEnabled())
        return;
    // The animator is optional: without one the click still follows.
    if (animator)
        animator->Play("Pressed");
    GlobalCoroutine::Run(ClickLater());
}

void AnimatedButton::Start() {
    animator = Object().GetComponent<ContentAnimator>();
}

void AnimatedButton::OnPointerDown(const PointerEvent&) {
    // Only pointer presses heed `interactable`; a direct call of Press passes it by.
    if (interactable)
        Press();
}

// Its first step runs inside Press, so the delay counts from the press itself.
Routine AnimatedButton::ClickLater() {
    co_yield Wait(clickDelay);
    // The routine runs outside the component, which may be destroyed during the wait.
    if (!IsDestroyed())
        InvokeOnClickAction();
}

} // namespace Kovalt::inline Widgets
