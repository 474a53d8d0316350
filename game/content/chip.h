#pragma once

#include "base/utilities/i_default.h"
#include "engine/scene/handle.h"
#include "framework/routines/coroutine_core.h"
#include "game/board/slot_content.h"
#include "game/content/destroyable.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Engine {

struct Sprite;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

class ChipPhysic;
class Level;
class Slot;
class SlotInfo;

// A chip that the turn loop's shuffle may move.
class IShuffled {
public:
    virtual ~IShuffled() = default;
};

// A content that can show a sprite over itself, such as the sign of the bomb that a move would
// make of its group.
class IContentWithOverlay {
public:
    virtual ~IContentWithOverlay() = default;

    // None clears it.
    virtual void SetOverlay(std::shared_ptr<const Sprite> sprite) = 0;
};

// A content that a newly made slot of a level may get by default; play never asks it.
class IDefaultSlotContent {
public:
    virtual ~IDefaultSlotContent() = default;

    virtual bool IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const = 0;
};

// The slot content that moves. Gravity puts it logically into its final slot at once, and its
// falling simulation then carries it there along the slots it passed, one waypoint after another,
// reserving each waypoint so that two chips never pass one cell together. It lands with a clip and
// may push its neighbours, and its icon wobbles when something pushes it.
class Chip : public SlotContent, public IPushable {
public:
    // The board's reservations of waypoints, one per board, kept as an argument of its context.
    class SlotLocker {
    public:
        // False when the slot is reserved already.
        bool Lock(const std::shared_ptr<Slot>& slot);
        void Unlock(const std::shared_ptr<Slot>& slot);
        bool IsLocked(const Slot& slot) const;
        // Tries at once, and then once a step until it succeeds.
        Routine Locking(std::shared_ptr<Slot> slot);

        std::vector<std::weak_ptr<Slot>> lockedSlots;
    };

    const Type& GetContentBaseType() const override;
    bool IsUniqueContent() const override { return true; }

    // The slot it would fall into next, or null.
    std::shared_ptr<Slot> GetNextSlot() const;
    bool IsStable() const { return GetNextSlot() == nullptr; }
    // Moves it as far down as it can go now; false when it could not move at all.
    bool GravityReaction();
    void NewWaypoint();

    // Starts the falling simulation on the board's core, unless one runs already.
    void StartSimulation();
    bool IsSimulating() const;
    // The simulation ends at its next idle point.
    void StopSimulation() { simulationAllowed = false; }
    bool IsSimulationAllowed() const { return simulationAllowed; }

    virtual void OnLand();
    void AddImpuls(Vector2 value) override;

    bool IsFalling() const { return falling; }
    const std::vector<std::weak_ptr<Slot>>& FallingPath() const { return fallingPath; }
    Vector2 Impuls() const { return impuls; }
    const std::shared_ptr<ChipPhysic>& Physic() const { return physic; }

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    bool toLand = true;
    // While set, the simulation holds the chip where it is.
    bool lockPosition = false;

protected:
    Chip() = default;

    // The icon that pushes wobble is that of the present body, and none once it has gone.
    void OnSetBody() override;

private:
    class SimulationScope;

    Routine SimulationProcess();
    static Routine Bouncing(std::weak_ptr<Chip> weak);
    std::shared_ptr<SlotLocker> FindLocker() const;
    // The first waypoint, taken out of the path; null when there is none.
    std::shared_ptr<Slot> TakeWaypoint();
    bool IsBeingDestroyed() const;

    bool falling = false;
    std::shared_ptr<ChipPhysic> physic;
    Handle<SceneObject> icon;
    RunningRoutine simulationProcess;
    bool simulationAllowed = false;
    std::vector<std::weak_ptr<Slot>> fallingPath;
    Vector2 impuls;
    RunningRoutine bouncing;
};

// A chip that hits destroy, that the shuffle moves, and that leaves its slot only once its
// destruction has ended.
class WhiteChip : public Destroyable<Chip, IDestroyable, IShuffled> {
public:
    Routine Destroying() override;

    virtual bool IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const;

protected:
    WhiteChip() = default;
};

// The ordinary coloured chip, and the default content of new slots. The catalogue flags its
// default chip, which is one of these, as the default element. A level script may give all of
// them a body of its own.
class SimpleChip : public WhiteChip,
                   public IColored,
                   public IDefaultSlotContent,
                   public IContentWithOverlay {
public:
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }
    bool IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const override;

    // Shows the sprite over the chip through the overlay of its body; none clears it. A chip
    // without a body or overlay shows nothing.
    void SetOverlay(std::shared_ptr<const Sprite> sprite) override;

    // Takes the level script's chip body, when it names one, before the body is emitted.
    void OnAddToSpace(Space& space) override;
};

// A chip of every colour: whatever colour it was designed with, on the board it is universal.
class CoconutCandy final : public WhiteChip, public IColored {
public:
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }

    void OnAddToSpace(Space& space) override;
};

// A chip that acts as a block: matches beside it break it, and it frees its slots as soon as its
// destruction shows.
class BlockChip : public Destroyable<Chip, INearHitDestroyable, ILineBreaker> {
public:
    Routine Destroying() override;
    bool BreakTheLine() const override { return SlotContent::BreakTheLine(); }
};

} // namespace KMatchThree::inline Core
