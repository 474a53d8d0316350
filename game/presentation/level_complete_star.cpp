/*
 * Both looks of a star come from one clip: Award plays it on the star's own object, while No
 * rewinds it through the animator and does nothing without one.
 */
#include "game/presentation/level_complete_star.h"

#include "engine/scene/field_table.h"
#include "framework/animation/clip_component.h"
#include "framework/animation/content_animator.h"

namespace KMatchThree::inline Core {

void LevelCompleteStar::Describe(FieldTable<LevelCompleteStar>& table) {
    table.Field("number", &LevelCompleteStar::number);
}

void LevelCompleteStar::Award() {
    PlayClip(Handle<const SceneObject>(&Object()), awardClip);
}

void LevelCompleteStar::No() {
    if (const Handle<ContentAnimator> animator = GetAnimator())
        animator->Rewind(awardClip);
}

} // namespace KMatchThree::inline Core
