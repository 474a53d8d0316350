/*
 * Keeps one star's mark in step with the score. Place sets the threshold and the position, and
 * OnChangeScore then compares scores with that threshold.
 */
#include "game/ui/star_notch.h"

#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "framework/animation/content_animator.h"
#include "game/scripts/level_stars.h"

namespace KMatchThree::UI {

void StarNotch::Describe(FieldTable<StarNotch>& table) {
    table.Field("index", &StarNotch::index);
}

void StarNotch::Initialize() {
    Behaviour::Initialize();
    animator = Object().GetComponent<ContentAnimator>();
}

void StarNotch::Place(const LevelStars& stars) {
    fill = false;
    targetScore = stars.GetValue(index);
    // Jumps to the end of the rollback, so that the mark looks unreached without playing the clip.
    if (animator)
        animator->RewindEnd(rollbackClip);
    const RectTransform* const bar = Object().Parent() ? Object().Parent()->Rectangle() : nullptr;
    RectTransform* const own = Object().Rectangle();
    if (!bar || !own)
        return;
    // A bar without a positive end puts every notch at its start.
    const float share =
        stars.Third > 0 ? static_cast<float>(targetScore) / static_cast<float>(stars.Third) : 0.f;
    own->SetAnchorMin({0, 0});
    own->SetAnchorMax({0, 0});
    // Thresholds of 1000 and 4000 on a bar 400 wide give a share of 0.25 and a place at 100.
    own->SetAnchoredPosition({share * bar->Size().x, 0});
}

void StarNotch::OnChangeScore(std::int32_t score) {
    const bool reached = score >= targetScore;
    // A score that stays on the same side must not start the clip again.
    if (reached == fill)
        return;
    fill = reached;
    if (animator)
        animator->Play(reached ? fillClip : rollbackClip);
}

} // namespace KMatchThree::UI
