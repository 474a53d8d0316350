#pragma once

#include "engine/scene/method_call.h"
#include "engine/ui/pointer.h"
#include "framework/behaviours/behaviour.h"

namespace Kovalt {

class ContentSound;

// A push button. It plays "Awake", "PressDown" and "Click" on its object's animator and sound,
// clicks on the release, and takes no new press until its animation is over.
class Button : public UIBehaviour, public PressHandler {
public:
    enum class State { None = 0, PressDown = 1, PressUp = 2, Escaped = 3 };

    static void Describe(FieldTable<Button>& table);

    void Initialize() override;

    bool IsInteractable() const { return interactable; }
    // A change poses the object at the start of the clip "Unlock" or "Lock".
    void SetInteractable(bool value);
    State CurrentState() const { return state; }
    void ResetAnimation();

    // Both drop the listeners that code has added. Authored calls stay.
    void SetAction(std::function<void()> action);
    void NoAction() { onClick.RemoveAllListeners(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    UIEvent<> onClick;
    // Its name in the analytics; empty for none.
    std::string eventName;

protected:
    void OnEnable() override;

private:
    bool TakesInput() const;
    Routine Pressing();
    void Play(std::string_view clip);
    bool IsAnimating() const;

    Handle<ContentAnimator> animator;
    Handle<ContentSound> sound;
    bool interactable = true;
    // Anything but None exactly while Pressing runs.
    State state = State::None;
};

} // namespace Kovalt
