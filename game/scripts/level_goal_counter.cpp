/*
 * Drives a counter's look through its clips and reuses counters by their active state. A container
 * hands out one that is switched off, Show switches it on and so takes it from the free ones, and
 * Hide gives it back by switching it off. A reused counter has to be shown before the same
 * container is asked again, or it is handed out twice.
 */
#include "game/scripts/level_goal_counter.h"

#include "base/utilities/scene_extensions.h"
#include "engine/scene/field_table.h"
#include "engine/text/label.h"
#include "engine/ui/image_view.h"
#include "framework/animation/content_animator.h"
#include "framework/routines/global_coroutine.h"

#include <algorithm>

namespace KMatchThree::inline Core {

void LevelGoalCounter::Describe(FieldTable<LevelGoalCounter>& table) {
    table.Field("iconRenderers", &LevelGoalCounter::iconRenderers);
    table.Field("label", &LevelGoalCounter::label);
    table.Method("Rollout", &LevelGoalCounter::Rollout);
}

void LevelGoalCounter::SetIcon(const std::shared_ptr<const Sprite>& sprite) {
    for (const Handle<ImageView>& image : iconRenderers)
        if (image)
            image->SetSprite(sprite);
}

void LevelGoalCounter::SetText(std::string text) {
    if (label)
        label->SetText(std::move(text));
}

void LevelGoalCounter::Show() {
    SetText({});
    // The last goal's complete look is taken back while the object is still off, so a reused
    // counter does not appear with it.
    if (const Handle<ContentAnimator> animator = GetAnimator())
        animator->Rewind(completeClip);
    SetActive(true);
    if (const Handle<ContentAnimator> animator = GetAnimator())
        animator->Play(awakeClip);
}

void LevelGoalCounter::Hide() {
    const Handle<ContentAnimator> animator = GetAnimator();
    if (!animator) {
        SetActive(false);
        return;
    }
    GlobalCoroutine::Run(Hiding(this, animator->PlayAndWait(hideClip)));
}

// Runs on the global core and holds the counter by handle, since the scene may destroy it while
// the clip plays; hence the second check after the wait.
Routine LevelGoalCounter::Hiding(Handle<LevelGoalCounter> counter, Routine hiding) {
    if (hiding)
        co_yield std::move(hiding);
    if (counter)
        counter->SetActive(false);
}

void LevelGoalCounter::Rollout() {
    SetText({});
    if (const Handle<ContentAnimator> animator = GetAnimator())
        animator->Rewind(completeClip);
}

void LevelGoalContainer::Describe(FieldTable<LevelGoalContainer>& table) {
    table.Field("counter", &LevelGoalContainer::counter);
}

// With one counter on and one off, the second is returned and nothing is copied; with both on, a
// third is made and kept. A counter still playing "Hide" is active and so not free yet, and a
// handle whose object is gone is passed over.
Handle<LevelGoalCounter> LevelGoalContainer::GetNewCounter() {
    const auto free = std::ranges::find_if(
        counters, [](const Handle<LevelGoalCounter>& made) { return made && !made->IsActive(); });
    if (free != counters.end())
        return *free;
    if (!counter)
        return {};
    SceneObject& copy = counter->Object().Clone(&Object());
    Reset(copy);
    const Handle<LevelGoalCounter> made = copy.GetComponent<LevelGoalCounter>();
    if (made)
        counters.push_back(made);
    return made;
}

} // namespace KMatchThree::inline Core
