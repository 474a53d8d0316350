/*
 * Plays a jelly's clips: one when its layer changes, another when it is destroyed, after it has
 * left its slot.
 */
#include "game/content/jelly.h"

#include "game/presentation/level_content_animator.h"

namespace KMatchThree::inline Core {

void Jelly::OnChangeLayer(int /*layer*/) {
    if (const auto& animator = Animator())
        animator->PlayClip("LayerDown");
}

Routine Jelly::Destroying() {
    BreakParent();
    if (const auto animator = Animator())
        co_yield animator->PlayClipAndWait("Destroying");
}

} // namespace KMatchThree::inline Core
