/*
 * Shows the lives as a row of icons with one label for their state. Initialize finds the life
 * system and clones the icons, and Refresh then rewrites every icon and label from the current
 * values, keeping no state of its own between calls. Update repeats Refresh as updateAccess
 * allows, because the countdown and the filling icon change without any event.
 */
#include "framework/features/life_system_bar.h"

#include "engine/scene/field_table.h"
#include "framework/animation/animation_sampler.h"
#include "framework/features/life_system.h"
#include "framework/labels/label_format.h"

#include <algorithm>

namespace Kovalt::inline Features {
namespace {

void Show(const Handle<LabelFormat>& label, bool shown) {
    if (label)
        label->Object().SetActive(shown);
}

} // namespace

// The icon list, its container and the life system are absent from the table, because Initialize
// fills them.
void LifeSystemBar::Describe(FieldTable<LifeSystemBar>& table) {
    table.Field("originalLifeIcon", &LifeSystemBar::originalLifeIcon);
    table.Field("infiniteLifeIcon", &LifeSystemBar::infiniteLifeIcon);
    table.Field("progressLabel", &LifeSystemBar::progressLabel);
    table.Field("infiniteLabel", &LifeSystemBar::infiniteLabel);
    table.Field("fullLabel", &LifeSystemBar::fullLabel);
    table.Field("maxIconCount", &LifeSystemBar::maxIconCount);
    table.Field("iconExtra", &LifeSystemBar::iconExtra);
}

void LifeSystemBar::Initialize() {
    Behaviour::Initialize();
    lifeSystem = Integration::Get<LifeSystem>();
    if (!lifeSystem) {
        SetActive(false);
        return;
    }
    // A filled list means the copies exist already, so a second call adds none.
    if (!originalLifeIcon || !icons.empty())
        return;
    icons.push_back(originalLifeIcon);
    lifeContainer = originalLifeIcon->Object().Parent();
    // The original counts as the first icon: a limit of 5 with a maxIconCount of 8 needs 4 copies,
    // and a limit of 10 stops at 8 icons.
    const int wanted = std::min(lifeSystem->lifeCount, maxIconCount);
    while (static_cast<int>(icons.size()) < wanted) {
        SceneObject& copy = originalLifeIcon->Object().Clone(lifeContainer.Get());
        copy.SetLocalPosition({});
        copy.SetLocalRotation({1, 0, 0, 0});
        copy.SetLocalScale(Vector3(1));
        icons.push_back(copy.GetComponent<AnimationSampler>());
    }
}

void LifeSystemBar::Refresh() {
    if (!lifeSystem)
        return;
    const bool infinite = lifeSystem->GetInfiniteLifeTime() > TimeSpan();
    if (infiniteLifeIcon)
        infiniteLifeIcon->SetActive(infinite);

    const LifeSystemData& lives = lifeSystem->Lives();
    // The limit may have changed since the icons were made, so their number bounds the loop and
    // the index stays inside the list.
    const int shownIcons =
        std::min({lifeSystem->lifeCount, maxIconCount, static_cast<int>(icons.size())});
    for (int index = 0; index < shownIcons; ++index) {
        const Handle<AnimationSampler>& icon = icons[index];
        if (!icon)
            continue;
        icon->SetActive(!infinite);
        if (infinite)
            continue;
        // With 2 lives of 5, icons 0 and 1 are full, icon 2 shows the progress of the running
        // period, and icons 3 and 4 are empty.
        if (index < lives.count)
            icon->SetTime(1);
        else if (index > lives.count)
            icon->SetTime(0);
        else
            icon->SetTime(lifeSystem->GetRecoveringProgress());
    }

    if (iconExtra) {
        const bool hasExtra = !infinite && lives.count > maxIconCount;
        Show(iconExtra, hasExtra);
        if (hasExtra) {
            // The label is itself among the children counted, so the last place is the count less
            // one.
            iconExtra->Object().SetSiblingIndex(iconExtra->Object().Parent()->ChildCount() - 1);
            // 10 lives with a maxIconCount of 8 give the word the value 2.
            iconExtra->SetWord("value", lives.count - maxIconCount);
        }
    }

    // All three are hidden first, so that at most one is shown after the choice below. Infinite
    // lives take precedence over the count.
    Show(infiniteLabel, false);
    Show(progressLabel, false);
    Show(fullLabel, false);
    if (infinite) {
        Show(infiniteLabel, true);
        if (infiniteLabel)
            infiniteLabel->SetWord("time",
                                   LifeSystem::TimeSpanToString(lifeSystem->GetInfiniteLifeTime()));
    } else if (lives.count >= lifeSystem->lifeCount || !lives.IsRecovering()) {
        Show(fullLabel, true);
    } else if (progressLabel) {
        Show(progressLabel, true);
        progressLabel->SetWord("time",
                               LifeSystem::TimeSpanToString(lifeSystem->GetRecoveringTime()));
    }
}

void LifeSystemBar::Update() {
    if (updateAccess.GetAccess())
        Refresh();
}

} // namespace Kovalt::inline Features
