/*
 * Keeps a goal's counters in step with its state. Entering a space takes a counter from each goal
 * container that can give one, refreshes rewrite the text until the goal is found complete, and
 * leaving the space hides the counters. The counters belong to the scene and are held by handle,
 * so each use first checks that the object is still there.
 */
#include "game/scripts/level_goal.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/drawing/sprite.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "game/scripts/level_goal_counter.h"

namespace KMatchThree::inline Core {

const Type& LevelGoal::GetContentBaseType() const {
    return TypeOf<LevelGoal>();
}

std::string LevelGoal::GetFailReason() {
    // Asked in this order, a goal that completes as it is asked has still nothing to say.
    if (IsFailed() || !IsComplete())
        return failReason.GetText();
    return {};
}

std::vector<std::string> LevelGoal::GetLocalizationKeys() const {
    return failReason.GetLocalizationKeys();
}

// IsComplete is asked once per refresh, as the question may change the goal's state. The flag is
// set before the counters are touched, so a refresh that comes back in from one of them returns at
// once.
void LevelGoal::Refresh() {
    if (counterBodies.empty() || isCounterComplete)
        return;
    const bool complete = IsComplete();
    if (complete)
        isCounterComplete = true;
    // The loop walks a copy, so a call that changes counterBodies does not break the iteration.
    for (const Handle<LevelGoalCounter>& counter : std::vector(counterBodies)) {
        if (!counter)
            continue;
        if (!complete) {
            counter->SetText(GetCounterValue());
        } else if (const auto animator =
                       counter->Object().GetComponentInChildren<ContentAnimator>()) {
            animator->Play(LevelGoalCounter::completeClip);
        } else {
            // Without an animator the complete look is this text in place of the clip.
            counter->SetText("v");
        }
    }
}

void LevelGoal::EmitCounters() {
    for (const Handle<LevelGoalContainer>& container : Behaviour::GetAll<LevelGoalContainer>()) {
        if (!container)
            continue;
        const Handle<LevelGoalCounter> counter = container->GetNewCounter();
        if (!counter)
            continue;
        counter->SetIcon(GetIcon());
        counterBodies.push_back(counter);
        // Show empties the label, so text must be written after it, which is why OnCounterCreated
        // comes last. The icon is not touched by Show and can be set before.
        counter->Show();
        OnCounterCreated(*counter);
    }
}

void LevelGoal::OnAddToSpace(Space& space) {
    LevelExtension::OnAddToSpace(space);
    EmitCounters();
}

void LevelGoal::OnRemoveFromSpace(Space& space) {
    LevelExtension::OnRemoveFromSpace(space);
    for (const Handle<LevelGoalCounter>& counter : std::vector(counterBodies))
        if (counter)
            counter->Hide();
}

void LevelGoal::Serialize(Writer& writer) const {
    LevelExtension::Serialize(writer);
    writer.Write("failReason", failReason);
}

void LevelGoal::Deserialize(const Reader& reader) {
    LevelExtension::Deserialize(reader);
    reader.Read("failReason", failReason);
}

void LevelGoalWithIcon::OnAddToSpace(Space& space) {
    // An empty name leaves the icon as it is, null on a fresh goal, and a null icon clears the
    // counter's images.
    if (!iconName.empty())
        icon = AssetManager::GetAsset<Sprite>(iconName);
    LevelGoal::OnAddToSpace(space);
}

void LevelGoalWithIcon::Serialize(Writer& writer) const {
    LevelGoal::Serialize(writer);
    writer.Write("icon", iconName);
}

void LevelGoalWithIcon::Deserialize(const Reader& reader) {
    LevelGoal::Deserialize(reader);
    reader.Read("icon", iconName);
}

} // namespace KMatchThree::inline Core
