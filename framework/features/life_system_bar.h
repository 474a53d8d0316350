#pragma once

#include "base/utilities/delayed_access.h"
#include "framework/behaviours/behaviour.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt {

class AnimationSampler;

} // namespace Kovalt

namespace Kovalt::inline UI {

class LabelFormat;

} // namespace Kovalt::inline UI

namespace Kovalt::inline Features {

class LifeSystem;

// A heart for each life, the time to the next one, or the state of infinite lives. The first empty
// heart fills as its life comes back. Without a life system it hides itself.
class LifeSystemBar final : public Behaviour, public IUIRefresh {
public:
    static void Describe(FieldTable<LifeSystemBar>& table);

    // Finds the life system and makes the hearts, for the count of lives of that moment.
    void Initialize() override;
    void Refresh() override;
    bool IsVisible() const override { return Behaviour::IsVisible(); }

    // Its clip runs from an empty heart at 0 to a full one at 1. The others are copies of it, in
    // its parent.
    Handle<AnimationSampler> originalLifeIcon;
    Handle<SceneObject> infiniteLifeIcon;
    // Its word "time" is the time to the next life.
    Handle<LabelFormat> progressLabel;
    // Its word "time" is what is left of infinite lives.
    Handle<LabelFormat> infiniteLabel;
    Handle<LabelFormat> fullLabel;
    int maxIconCount = 8;
    // Its word "value" is how many lives there are beyond maxIconCount.
    Handle<LabelFormat> iconExtra;

    const std::vector<Handle<AnimationSampler>>& Icons() const { return icons; }

private:
    void Update() override;

    std::vector<Handle<AnimationSampler>> icons;
    Handle<SceneObject> lifeContainer;
    std::shared_ptr<LifeSystem> lifeSystem;
    DelayedAccess updateAccess{1};
};

} // namespace Kovalt::inline Features
