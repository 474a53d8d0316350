#pragma once

#include "framework/behaviours/behaviour.h"

namespace Kovalt {

class AnimationSampler;
class ContentSound;

// A part of the screen that pages switch on and off. It moves by the clips "Show" and "Hide" of its
// object's animator, or else runs its sampler forth and back, and plays the sounds of those names.
class UIPanel final : public Behaviour {
public:
    static constexpr std::string_view showClip = "Show";
    static constexpr std::string_view hideClip = "Hide";

    static void Describe(FieldTable<UIPanel>& table);

    void Initialize() override;

    // Does nothing when its object's own switch is set that way; one that is leaving is still on.
    void SetVisible(bool visible, bool immediate = false);
    // Pages wait for it. It begins once an earlier play of this panel has ended.
    Routine Play(bool visible);
    bool IsPlaying() const { return isPlaying; }

    // What pages call it by. No two panels share one.
    int linkID = 0;
    // Cleared whenever it is enabled.
    bool freez = false;

private:
    void OnEnable() override { freez = false; }

    Handle<ContentAnimator> animator;
    Handle<AnimationSampler> sampler;
    Handle<ContentSound> sound;
    bool isPlaying = false;
};

} // namespace Kovalt
