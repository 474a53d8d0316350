/*
 * Runs each press of a button as a routine that pointer events steer. OnPointerDown starts
 * Pressing, which waits until OnPointerUp turns the state into PressUp or Escaped; only PressUp
 * raises onClick. The state goes back to None when the routine ends, and until then OnPointerDown
 * ignores further presses.
 */
#include "framework/behaviours/button.h"

#include "base/utilities/scene_extensions.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/field_table.h"
#include "framework/animation/content_animator_state.h"
#include "framework/animation/content_sound.h"
#include "framework/behaviours/input_lock.h"
#include "framework/integrations/analytic.h"
#include "framework/routines/coroutine_extensions.h"

namespace Kovalt {
namespace {

constexpr std::string_view awakeClip = "Awake";
constexpr std::string_view pressDownClip = "PressDown";
constexpr std::string_view successClip = "Click";

} // namespace

void Button::Describe(FieldTable<Button>& table) {
    table.Field("onClick", &Button::onClick);
    table.Field("event", &Button::eventName);
    table.Property("interactable", &Button::IsInteractable, &Button::SetInteractable);
}

void Button::Initialize() {
    SetupComponent(this, animator);
    SetupComponent(this, sound);
}

void Button::SetInteractable(bool value) {
    // Setting the value it already has leaves the animation alone.
    if (std::exchange(interactable, value) != value && animator)
        animator->Rewind(value ? "Unlock" : "Lock");
}

void Button::ResetAnimation() {
    if (animator)
        animator->Rewind(awakeClip);
}

void Button::SetAction(std::function<void()> action) {
    SetSingleListner(onClick, std::move(action));
}

void Button::OnPointerDown(const PointerEvent&) {
    if (state == State::None && TakesInput())
        Run(Pressing());
}

void Button::OnPointerUp(const PointerEvent& event) {
    if (state != State::PressDown)
        return;
    // Access is asked for again, because the lock or the interactable flag may have changed during
    // the hold. A release off the button, in a drag or by cancellation counts as Escaped.
    const bool isClick = event.isOverPressed && !event.dragging && !event.canceled && TakesInput();
    state = isClick ? State::PressUp : State::Escaped;
}

void Button::OnEnable() {
    if (animator)
        animator->Play(awakeClip);
}

bool Button::TakesInput() const {
    return interactable && InputLock::GetAccess(contextTag.ID);
}

Routine Button::Pressing() {
    // Tied to the routine's frame, so the button is also freed when the routine is dropped early
    // or a listener throws.
    const ScopeExit release([this] { state = State::None; });
    state = State::PressDown;
    Play(pressDownClip);
    while (state == State::PressDown && !IsDestroyed())
        co_yield NextStep;

    if (state == State::PressUp && !IsDestroyed()) {
        Play(successClip);
        if (!eventName.empty())
            Analytic::Event("ButtonPress_" + eventName);
        // Listeners run as the click clip starts, not after it; the state is still PressUp here.
        onClick.Raise();
    }
    while (IsAnimating())
        co_yield NextStep;
}

void Button::Play(std::string_view clip) {
    if (sound)
        sound->Play(clip);
    if (animator)
        animator->Play(clip);
}

// A clip that repeats or stands still would keep the button busy for good.
bool Button::IsAnimating() const {
    // An animator that is disabled or on an inactive object counts as finished, so it cannot hold
    // up the routine.
    return animator && animator->IsActiveAndEnabled() && animator->IsPlaying() &&
           !animator->CurrentState()->Repeats();
}

} // namespace Kovalt
