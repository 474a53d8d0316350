#pragma once

#include "framework/animation/content_animator.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/controls/clickables.h"
#include "framework/labels/label_format.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_physical_item.h"

#include <memory>
#include <optional>
#include <string_view>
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

protected:
    // Takes every label below it, inactive ones included.
    void Awake() override;
};

// The tappable mark of one level on the map. A tap fills page "LevelSelected" with the level and
// binds its button "StartLevel" to start it; a locked button ignores taps.
class LevelButton final : public SpacePhysicalItem, public IClickable {
public:
    static constexpr std::string_view currentClip = "Current";
    static constexpr std::string_view unlockClip = "Unlock";

    void SetStars(int count);
    void Lock();
    void UnlockFast();
    void UnlockCurrent();
    // Starts the level through the check for lives.
    void StartLevel();

    // Where its body stands in the world.
    Vector2 ClickPosition() const override;
    bool IsAvaliableForClick(int /*mode*/) const override { return !locked; }
    float ClickableRadius() const override { return 1; }
    // Runs the click routine on the space's core.
    void OnClick(int mode) override;
    // Squashes the body under the finger, as the interface's buttons do.
    void OnPress(bool down) override;

    void OnAddToSpace(Space& space) override;

    std::shared_ptr<LevelScriptOrdered> level;
    // Both are of the body it had when it joined the space, and are left alone once that has gone.
    Handle<ContentAnimator> animator;
    Handle<LevelButtonBody> buttonBody;
    bool locked = false;

private:
    Handle<ContentAnimator> OwnAnimator() const;

    // The body's scale before a finger squashed it, while one does.
    std::optional<Vector3> restScale;
    Routine Clicking();
};

} // namespace KMatchThree::Meta
