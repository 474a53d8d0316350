#pragma once

#include "framework/animation/content_animator.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/controls/clickables.h"
#include "framework/labels/label_format.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_physical_item.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {
class LevelScriptOrdered;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Meta {

using namespace Kovalt;

// The body of a level button: labels with the word "number", and up to three star objects.
class LevelButtonBody final : public SpaceObject, public IReserved {
public:
    static void Describe(FieldTable<LevelButtonBody>& table);

    void SetText(const std::string& text);
    // Clamped to 0..3: star object i is active exactly when i is below the count.
    void SetStars(int count);
    void Rollout() override { SetText({}); }

    std::vector<Handle<LabelFormat>> labels;
    std::vector<Handle<SceneObject>> stars;
};

// The tappable mark of one level on the map. A tap fills page "LevelSelected" with the level and
// binds its button "StartLevel" to start it; a locked button ignores taps.
class LevelButton final : public SpacePhysicalItem, public IClickable {
public:
    void SetStars(int count);
    void Lock();
    void UnlockFast();
    void UnlockCurrent();
    void StartLevel();

    Vector2 ClickPosition() const override;
    bool IsAvaliableForClick(int /*mode*/) const override { return !locked; }
    float ClickableRadius() const override { return 1; }
    // Runs the click routine on the space's core.
    void OnClick(int mode) override;

    void OnAddToSpace(Space& space) override;

    std::shared_ptr<LevelScriptOrdered> level;
    Handle<ContentAnimator> animator;
    Handle<LevelButtonBody> buttonBody;
    bool locked = false;

private:
    Routine Clicking();
};

} // namespace KMatchThree::Meta
