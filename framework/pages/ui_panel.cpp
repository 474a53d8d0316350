/*
 * Switches a panel on or off, at once or with an animation that pages wait for. SetVisible either
 * jumps to the end state or runs Play, which lets an earlier play of the panel end, holds a
 * Page::ActiveAnimation and yields the animator's clip or, without an animator, the sampler's run.
 * Handles are tested again after a wait, since their objects may be gone by then.
 */
#include "framework/pages/ui_panel.h"

#include "base/utilities/scene_extensions.h"
#include "engine/app/frame_time.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/field_table.h"
#include "framework/animation/animation_sampler.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/pages/page.h"
#include "framework/routines/coroutine_extensions.h"

namespace Kovalt {
namespace {

std::string_view ClipFor(bool visible) {
    return visible ? UIPanel::showClip : UIPanel::hideClip;
}

// Every page waits for this, so it ends even if the clip loops or its animator stops running.
Routine PlayingClip(Handle<ContentAnimator> animator, bool visible) {
    const std::string_view clip = ClipFor(visible);
    // The animator's next update may come only after this frame is drawn.
    animator->Rewind(clip);
    animator->Play(clip, WrapMode::Once);
    while (animator && animator->IsActiveAndEnabled() && animator->IsPlaying(clip))
        co_yield NextStep;
}

Routine Sampling(Handle<AnimationSampler> sampler, bool visible) {
    const float length = sampler->Length();
    // Unscaled time moves the panel even while game time stands still. A length of 0 skips the
    // loop, so nothing is divided by it. At length 0.5 and time 0.1, showing sets 0.2 and hiding
    // 0.8.
    for (float time = 0; time < length && sampler; time += FrameTime::UnscaledDelta()) {
        sampler->SetTime(visible ? time / length : 1 - time / length);
        sampler->Refresh();
        co_yield NextStep;
    }
    if (sampler)
        sampler->SetTime(visible ? 1 : 0);
}

} // namespace

void UIPanel::Describe(FieldTable<UIPanel>& table) {
    table.Field("link", &UIPanel::linkID);
}

void UIPanel::Initialize() {
    SetupComponent(this, animator);
    SetupComponent(this, sampler);
    SetupComponent(this, sound);
}

void UIPanel::SetVisible(bool visible, bool immediate) {
    if (IsActive() == visible)
        return;
    if (immediate) {
        if (animator)
            animator->RewindEnd(ClipFor(visible));
        else if (sampler)
            sampler->SetTime(visible ? 1 : 0);
        SetActive(visible);
    } else {
        Run(Play(visible));
    }
    if (sound)
        sound->Play(ClipFor(visible));
}

Routine UIPanel::Play(bool visible) {
    while (isPlaying)
        co_yield NextStep;
    if (IsDestroyed())
        co_return;

    const auto pagesWait = Page::NewActiveAnimation();
    isPlaying = true;
    const ScopeExit done([this] { isPlaying = false; });
    // Switched on before the clip, as PlayingClip ends at once with an inactive animator; when
    // hiding, the object goes off only after its clip has been seen.
    if (visible)
        SetActive(true);
    if (animator)
        co_yield PlayingClip(animator, visible);
    else if (sampler)
        co_yield Sampling(sampler, visible);
    if (!visible && !IsDestroyed())
        SetActive(false);
}

} // namespace Kovalt
