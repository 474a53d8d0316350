#include "game/presentation/slot_content_body.h"

#include "framework/animation/content_animator.h"

namespace KMatchThree::inline Core {

void SlotContentBody::Initialize() {
    SpaceObject::Initialize();
    // A new instance stands as its template does; only one that has served before needs the pose.
    if (LeaseCount() == 0)
        return;
    if (const Handle<ContentAnimator> animator = GetAnimator())
        animator->Rewind(awakeClip);
}

} // namespace KMatchThree::inline Core
