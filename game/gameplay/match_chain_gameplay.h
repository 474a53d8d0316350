#pragma once

#include "base/utilities/sides.h"
#include "engine/core/event.h"
#include "engine/scene/handle.h"
#include "framework/controls/touch_story.h"
#include "game/board/explosion_parameters.h"
#include "game/board/item_color.h"
#include "game/gameplay/level_gameplay.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Kovalt::inline Shapes {
class KLine2D;
}

namespace KMatchThree::inline Core {

class ChipMixRecipe;
class Slot;

// The chain mode: the player draws a path with one finger through neighbouring chips of matching
// colour, and when the finger lifts, a path of two or more chips is destroyed one chip after the
// other, from the finger back to its start. A long enough path leaves a bomb on its first plain
// chip, and two special chips of a recipe joined by a path of two make a chip mix. A line follows
// the path in its colour, and the chip that would become the bomb shows the bomb's overlay.
class MatchChainGameplay final : public LevelGameplay {
public:
    // A rule for the bomb that a path leaves: its least number of slots, rows and columns.
    class Combination final : public ISerializable {
    public:
        // A vertical rule asks for more rows than columns.
        bool Vertical() const { return horizontalCount < verticalCount; }
        // Rows and columns are counted inclusively. A horizontal rule needs a path strictly
        // wider than high; a vertical one takes a path as high as wide.
        bool IsSuitable(std::span<const std::shared_ptr<Slot>> slots) const;

        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        // The catalogue ID of the chip to make.
        std::string bomb;
        int count = 4;
        int verticalCount = 1;
        int horizontalCount = 1;
    };

    // A path has no ready matches to avoid.
    std::unique_ptr<ColorBake> GetColorBake() override;
    // Also makes the path's line under the board's root.
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Input.
    void SetupControl(TouchControl& touchControl) override;
    void ClearControl(TouchControl& touchControl) override;
    using LevelGameplay::ClearControl;
    using LevelGameplay::SetupControl;
    void OnTouchBegin(const TouchStory& touch);
    void OnTouch(const TouchStory& touch);
    void OnTouchEnd(const TouchStory& touch);
    // The slot within a cell of the world point, or null.
    std::shared_ptr<Slot> GetSlot(Vector2 worldPoint) const;

    // The path.
    // Extends the path by the slot, or takes its last slot off when the slot is the one before.
    void SelectSlot(const std::shared_ptr<Slot>& slot);
    // Whether the slot may extend the path by its rule of colours and recipes.
    bool CanBeSelected(const Slot& slot) const;
    // Whether the slot may start the path when that is empty, or else extend it: the whole test
    // of a path step, also for paths that are not drawn, such as a player's plans.
    bool CanExtend(std::span<const std::shared_ptr<Slot>> path,
                   const std::shared_ptr<Slot>& slot) const;
    // The slots of the path, in the order they were added.
    const std::vector<std::shared_ptr<Slot>>& SelectedSlots() const;
    // The recipe of the two slots' current contents whose mix the catalogue holds, or null.
    // A recipe whose mix is missing is logged and counts as none.
    std::shared_ptr<ChipMixRecipe> GetMixRecipe(const Slot* a, const Slot* b) const;
    // That of a path of exactly two slots, or null.
    std::shared_ptr<ChipMixRecipe> GetSelectedMixRecipe() const;
    // The first slot of the path that holds a plain chip, or null.
    std::shared_ptr<Slot> GetSlotForBomb() const;
    // The first rule that suits the path, or null.
    std::shared_ptr<Combination> FindCombination() const;
    // Moves the bomb's overlay to the slot for the bomb, and tells the presentation.
    void OnStackSizeChanged();
    // Draws the line through the slots of the path.
    void UpdateStackLine();

    // Resolution.
    // Resolves a released path; any other is dropped without a move.
    Routine Matching() override;
    // Hits the path from its end back to its start and leaves the bomb of its rule.
    Routine LineMatching();
    // Slides the first chip onto the second and makes their mix.
    Routine Mixing();

    // Whether two straight neighbours match.
    bool IsThereAnyPotentialTurns() override;
    // A board without a move never holds a match of its own, so a shuffle that leaves two
    // matching neighbours helps.
    bool IsThereAnySolutions() override { return false; }

    // Pushes given to the board at a slot added to the path, and at one taken off or hit.
    ExplosionParameters selectBouncing;
    ExplosionParameters unselectBouncing;
    // The colour of the path: none without a path, unknown before its first slot, universal while
    // it holds universal chips only.
    ItemColorInfo stackColor = ItemColorInfo::None;
    // From an accepted touch begin until its path is resolved or dropped.
    bool stackFilling = false;
    // For the presentation.
    std::function<void()> onStackCountChanged = [] {};
    std::function<void()> onStartFillingStack = [] {};
    std::function<void(const std::vector<std::shared_ptr<Slot>>&)> onReleaseStack =
        [](const std::vector<std::shared_ptr<Slot>>&) {};
    // The sides that the move test looks at: each pair of straight neighbours once.
    static constexpr std::array<Side, 2> sidesToCheck{Side::Right, Side::Bottom};
    std::string lineName;
    Handle<KLine2D> line;
    // Tried in order; the first that suits decides.
    std::vector<std::shared_ptr<Combination>> combinations;
    std::vector<std::shared_ptr<ChipMixRecipe>> mixes;

private:
    // The rule of colours and recipes by which the slot may follow the path.
    bool Joins(std::span<const std::shared_ptr<Slot>> path, const Slot& slot) const;
    // Takes the path and its overlays away, without a move.
    void DropStack();
    void ClearOverlays() const;
    void RepaintLine();
    // Drops a path that nobody released once the wait for a move ends or is interrupted, so
    // that a matching task that someone else queues finds nothing to resolve.
    static Routine WatchWait(std::weak_ptr<MatchChainGameplay> owner);

    Subscription onTouchBegin;
    Subscription onTouch;
    Subscription onTouchEnd;
    RunningRoutine waitWatch;
    // From the release of a path until the matching that resolves it.
    bool released = false;
};

} // namespace KMatchThree::inline Core
