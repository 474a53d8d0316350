#pragma once

#include "base/utilities/sides.h"
#include "game/board/field.h"
#include "game/board/level_content.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

class Slot;
class Slots;

// The board's falling model: how fast chips fall, whether they bounce when they land, and which
// slot a chip falls into next. Every chip and slot finds the board's one in the board's context.
class ChipPhysic : public LevelContent {
public:
    // An offset along one axis up to this size counts as none when a chip aims at its next slot.
    static constexpr float offsetThreshold = .1f;

    // The slot lives and holds neither a chip nor a block.
    static bool IsAvailableForFalling(const std::shared_ptr<Slot>& slot);

    const Type& GetContentBaseType() const override;
    Handle<SpaceObject> EmitBody() override { return {}; }

    // The slot that a chip in `slot` falls into next, or null.
    virtual std::shared_ptr<Slot> GetFallingSlot(const std::shared_ptr<Slot>& slot) = 0;
    // At the start of every gravity phase.
    virtual void OnStartGravity() {}

    // The bounce entries only while bouncing is on, in writing and in reading alike.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    float acceleration = 20;
    float speedMax = 17;
    float speedInitial = 4;
    bool bouncing = false;
    float impulsMin = .5f;
    float impulsMax = 6;
    ExplosionParameters landBouncing;

protected:
    ChipPhysic() = default;
};

// Chips fall only along the falling directions of their slots.
class StraightChipPhysic final : public ChipPhysic {
public:
    // One of the free targets, drawn even when there is a single one.
    std::shared_ptr<Slot> GetFallingSlot(const std::shared_ptr<Slot>& slot) override;
};

// Chips fall straight where they can, and else slide diagonally down, down-left first, into a
// slot that nothing above could fill.
class RealisticChipPhysic final : public ChipPhysic {
public:
    RealisticChipPhysic();

    std::shared_ptr<Slot> GetFallingSlot(const std::shared_ptr<Slot>& slot) override;
    // Finds the slots that generators feed straight.
    void OnStartGravity() override;
    void OnAddToSpace(Space& space) override;

    bool IsFedStraight(const Slot& slot) const;

private:
    // The neighbour on the diagonal, when a chip may slide into it past the side neighbour.
    std::shared_ptr<Slot> TrySlide(const Slot& slot, Side diagonal, Side side, bool fed) const;

    std::vector<std::weak_ptr<Slot>> straightSlots;
    // Its own, never added to a board; it therefore draws from a stream of its own.
    std::shared_ptr<StraightChipPhysic> straightPhysic;
    std::weak_ptr<Slots> slots;
    std::vector<std::weak_ptr<Slot>> closed;
    std::vector<std::weak_ptr<Slot>> opened;
};

} // namespace KMatchThree::inline Core
