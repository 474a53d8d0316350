#include "framework/widgets/fader.h"

#include "engine/app/frame_time.h"
#include "engine/math/scalar.h"
#include "engine/scene/field_table.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/routines/global_coroutine.h"

namespace Kovalt::inline Widgets {

void Fader::Describe(FieldTable<Fader>& table) {
    table.Field("duration", &Fader::duration);
    table.Method("FadeIn", &Fader::FadeIn);
    table.Method("FadeOut", &Fader::FadeOut);
}

void Fader::FadeIn() {
    GlobalCoroutine::Run(RunFadeIn());
}

void Fader::FadeOut() {
    GlobalCoroutine::Run(RunFadeOut());
}

void Fader::Awake() {
    group = Object().GetComponent<CanvasGroup>();
}

Routine Fader::FadeTo(float target) {
    const float start = group->alpha;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += FrameTime::Delta();
        // The last frame lands on the target itself, not on a sum that rounds near it.
        const float fraction = elapsed / duration;
        group->alpha = fraction >= 1 ? target : Confine(start + (target - start) * fraction, 0, 1);
        co_yield NextStep;
        if (IsDestroyed() || !group)
            co_return;
    }
    // Also a fade of no duration ends at its target.
    group->alpha = target;
    group->interactable = target == 1;
    group->blocksPointers = target == 1;
}

} // namespace Kovalt::inline Widgets
