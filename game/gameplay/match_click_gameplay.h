#pragma once

#include "engine/core/event.h"
#include "framework/controls/touch_story.h"
#include "game/board/explosion_parameters.h"
#include "game/gameplay/level_gameplay.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class BombChipBase;
class Chip;
class ChipMixRecipe;
class Slot;
class SlotContent;

// The tap mode: the player taps a chip, and the group of touching chips of matching colour that
// holds it, two at least, gathers to one slot and is hit. A large enough group leaves a bomb there.
// A tapped bomb beside a chip it has a recipe with mixes with that chip instead. While the player
// thinks, every group that would leave a bomb shows that bomb's overlay on its chips.
class MatchClickGameplay final : public LevelGameplay {
public:
    // A rule for the bomb that a group leaves: its least number of contents and its least spans,
    // which are differences of rows and of columns, so that a group on two rows spans 1.
    class Combination final : public ISerializable {
    public:
        // When the two spans asked for differ, the group must also be longer along the larger.
        bool IsSuitable(const std::vector<std::shared_ptr<SlotContent>>& contents) const;

        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        // The catalogue ID of the chip to make.
        std::string bomb;
        int count = 4;
        int vertCount = 1;
        int horizCount = 1;
    };

    std::unique_ptr<ColorBake> GetColorBake() override;
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Input.
    void SetupControl(TouchControl& touchControl) override;
    void ClearControl(TouchControl& touchControl) override;
    using LevelGameplay::ClearControl;
    using LevelGameplay::SetupControl;
    // A wait shows the overlays and any other task hides them. Only the matching task that a
    // release queued keeps the slot under the finger.
    void OnStartTask(LevelGameplayTask& task);
    // The finger over a new slot selects it and pushes the board there.
    void OnTouch(const TouchStory& touch);
    // A release over the selected slot asks for the matching task.
    void OnTouchEnd(const TouchStory& touch);
    // The slot within a cell of the world point, or null.
    std::shared_ptr<Slot> SlotAt(Vector2 worldPoint) const;

    // Groups.
    // Adds the centre and, depth first, every slot reached along straight sides whose coloured
    // content matches the content it was reached from. A centre without a colour adds nothing.
    std::vector<std::shared_ptr<Slot>> Matcher(std::vector<std::shared_ptr<Slot>> all,
                                               const std::shared_ptr<Slot>& center) const;
    // Every group of two slots or more, each once, in the order of the board's slots.
    std::vector<std::vector<std::shared_ptr<Slot>>> FindMoves() const;
    // Whether a tap on the slot makes a mix: its current content is a bomb with a recipe, whose mix
    // the catalogue holds, for a chip that is the current content of a straight neighbour.
    bool CanMix(const Slot& slot) const;
    void ShowOverlay();
    void HideOverelay();

    // Moves.
    Routine Matching() override;
    // A matchable content beside one it matches, or a bomb beside a chip it mixes with.
    bool IsThereAnyPotentialTurns() override;
    // A board never holds a group that resolves without a tap.
    bool IsThereAnySolutions() override { return false; }

    // Pushes given to the board at a slot as the finger reaches it, and at the gathering slot.
    ExplosionParameters clickBouncing;
    ExplosionParameters matchBouncing;
    // The slot under the finger; during matching the slot that the group gathers to.
    std::shared_ptr<Slot> matchingSlot;
    std::vector<std::shared_ptr<ChipMixRecipe>> mixes;
    // Tried in order; the first suitable one decides.
    std::vector<std::shared_ptr<Combination>> combinations;

private:
    // Whether input may act on the board now.
    bool AcceptsTouch(const TouchStory& touch) const;
    // The first recipe of the bomb with a chip beside its slot; the chip is set with it.
    std::shared_ptr<ChipMixRecipe> FindNeighbourRecipe(const BombChipBase& bomb, const Slot& slot,
                                                       std::shared_ptr<Chip>& neighbour) const;
    // The contents of the slots, each once, in their order.
    static std::vector<std::shared_ptr<SlotContent>>
    ContentsOf(const std::vector<std::shared_ptr<Slot>>& slots);
    std::shared_ptr<Combination>
    FindCombination(const std::vector<std::shared_ptr<SlotContent>>& contents) const;
    Routine Mixing(std::shared_ptr<ChipMixRecipe> recipe, std::shared_ptr<Chip> chip,
                   std::shared_ptr<Chip> bomb);
    Routine MatchGroup(std::vector<std::shared_ptr<Slot>> slots);
    void MakeBomb(const std::vector<std::shared_ptr<SlotContent>>& contents,
                  const std::shared_ptr<SlotContent>& paint);

    Subscription onStartTask;
    Subscription onTouch;
    Subscription onTouchEnd;
    // The matching task that the last release queued, until it starts.
    std::weak_ptr<LevelGameplayTask> releasedTask;
    // Whether some content may show an overlay.
    bool overlaysShown = false;
};

} // namespace KMatchThree::inline Core
