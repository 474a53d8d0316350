#pragma once

#include "engine/core/event.h"
#include "framework/behaviours/behaviour.h"
#include "framework/localization/localized_text.h"
#include "framework/routines/coroutine_core.h"
#include "game/board/level_extension.h"
#include "game/content/booster.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Controls {
class TouchControl;
struct TouchStory;
} // namespace Kovalt::inline Controls

namespace KMatchThree::inline Core {

class FieldBoosterUI;
class Slot;

// A booster that the player uses on the board during play. Pressing its list item activates it:
// the board's controls are taken over, the description panel shows, and the booster does its work.
// Only one works at a time; an activation first asks every other busy booster to stop, and waits
// until those that it found have ended.
class FieldBooster : public Booster {
public:
    // Flags.
    enum class State : int { None = 0, Activated = 1, Deactivating = 2, Working = 3 };

    static constexpr std::string_view boosterListID = "FieldBoosterList";

    // As the board slides in: the boosters that its set admits join the board and fill the lists.
    // Without a set nothing happens.
    static void FillBoosterLists(Field& field);
    // As the board slides out: the lists empty.
    static void ClearBoosterLists();
    // Calls the action for every panel that describes boosters.
    static void BoosterUI(const std::function<void(FieldBoosterUI&)>& action);

    bool IsActivated() const;
    bool IsWorking() const;

    // Asks an activated booster to stop; otherwise activates it when one is held, and opens the
    // store when none is.
    void OnClick() override;
    // Starts the activation on the board's core, unless a flag is set.
    void Activate();
    void Deactivate();

    // The list item; its "Selected" clip loops while the booster is activated.
    void SetupBody(VirtualizedScrollItemBody& body) override;
    std::vector<std::string> GetLocalizationKeys() const override;

    // The booster's work, once activated; it ends early once Deactivating is set.
    virtual Routine Logic() = 0;
    // Undoes what Logic took, whether or not it acted.
    virtual Routine Deactivation() = 0;

    // A board that goes takes its boosters along: the lists and the panels let go of them, and
    // nothing is given back.
    void OnRemoveFromSpace(Space& space) override;

    // After the entries of a booster: "descriptionText".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    State state = State::None;
    LocalizedText descriptionText;
    // The activation runs.
    bool busy = false;

protected:
    void AddState(State flags);

private:
    Routine Activation();
};

// A field booster that acts on a slot that the player taps.
class FieldBoosterSlotBased : public FieldBooster {
public:
    // Takes the nearest slot within 0.7 units of the touch, when FilterSlot accepts it. A later
    // accepted tap replaces an earlier one until the logic takes it.
    void OnClick(const TouchStory& touch);
    using FieldBooster::OnClick;

    virtual bool FilterSlot(const Slot& slot) const = 0;
    virtual Routine SlotLogic(std::shared_ptr<Slot> slot) = 0;
    // Spent as the slot is chosen, or by SlotLogic itself.
    virtual bool IsAutoredeem() const = 0;

    // Takes the controls, makes room for the panel and waits for a tap; acts on it only while the
    // turn loop waits for the player's move and one is still held.
    Routine Logic() override;
    // Lets go of the taps, gives the room back and returns the controls.
    Routine Deactivation() override;

    void OnRemoveFromSpace(Space& space) override;

    std::shared_ptr<TouchControl> control;
    std::shared_ptr<Slot> targetSlot;

private:
    // Lets go of the tap handler and the slot chosen.
    void ReleaseControl();

    Subscription tap;
    // Counts the releases, so that a wait for a camera operator that outlived its request lets go.
    int controlRequests = 0;
};

// The panel that describes the activated field booster, with a button that cancels it.
class FieldBoosterUI final : public Behaviour {
public:
    static constexpr std::string_view hideClip = "Hide";
    static constexpr std::string_view showClip = "Show";

    static void Describe(FieldTable<FieldBoosterUI>& table);

    void Initialize() override;

    // Hides the booster shown, then shows the given one, if any. A request that comes while the
    // panel animates, or to a panel that has no animator or is off, is dropped.
    Routine Showing(std::shared_ptr<FieldBooster> shown);
    void Setup(std::shared_ptr<FieldBooster> shown);
    // The cancel button: asks the booster shown to stop.
    void Cancel();
    // The booster's board has gone: the panel stands hidden at once, also in mid-animation.
    void Forget();

    Handle<Label> desctiption;
    Handle<ContentAnimator> animator;
    std::shared_ptr<FieldBooster> booster;
    bool busy = false;

protected:
    void OnEnable() override;

private:
    RunningRoutine showing;
};

// The field boosters that a level offers, as an extension of its board.
class FieldBoosterSetBase : public LevelExtension {
public:
    virtual bool Filter(const FieldBooster& booster) const = 0;
};

// Every field booster of the catalogue.
class FieldBoosterSetAll final : public FieldBoosterSetBase {
public:
    bool Filter(const FieldBooster& /*booster*/) const override { return true; }
};

// The field boosters of the listed IDs.
class FieldBoosterSet final : public FieldBoosterSetBase {
public:
    bool Filter(const FieldBooster& booster) const override;

    std::vector<const Type*> GetVariblesTypes() const override;
    // The IDs of a BoosterSetVariable.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    std::vector<std::string> boosterIDs;
};

} // namespace KMatchThree::inline Core
