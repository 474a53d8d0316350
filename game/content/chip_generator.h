#pragma once

#include "framework/bodies/contexted_behaviour.h"
#include "framework/spaces/space_object.h"
#include "game/board/slot_content.h"
#include "game/content/chip.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

class ChipGeneratorController;
class ChipLimiter;
class ContentInfo;
class LevelColorSettings;

// A generator's body. A generator cell shows nothing of its own, so there is nothing to reset
// when the body goes back to the pool.
class ChipGeneratorBody final : public SpaceObject, public IReserved {
public:
    void Rollout() override {}
};

// A slot content at the head of a column that makes a new chip in its cell whenever the cell is
// empty while gravity runs. Each kind decides which chip comes next; a charge in the same cell
// goes first. It draws from a stream of its own that depends only on the level's seed and its
// cell, so a level replays each generator's choices.
class ChipGenerator : public SlotContent {
public:
    const Type& GetContentBaseType() const override;
    bool IsUniqueContent() const override { return true; }
    const Type& BodyType() const override;

    // The design of the next chip, or null for none.
    virtual std::shared_ptr<ContentInfo> GetNextChipInfo() = 0;

    // No chip and no block lies in any of its slots.
    bool IsEmpty() const;
    // Enabled, in an enabled slot, and no neighbour drops chips into that slot: a generator that
    // is fed from above makes nothing.
    bool IsActual() const;
    // The charge's next design while its cell has one, otherwise the generator's own.
    std::shared_ptr<ContentInfo> GetNext();
    // Makes the chip of the design in the generator's cell: null while the cell is taken, without
    // a design, or for a design that is not a chip.
    std::shared_ptr<Chip> Generate(const std::shared_ptr<ContentInfo>& chipInfo);

    // Takes its stream, keyed by its cell, from the board's generator.
    void OnChangeSlot() override;
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // The board's colour settings, which map the logical colours of designs to the palette's.
    std::shared_ptr<LevelColorSettings> colorSettings;
    std::weak_ptr<ChipGeneratorController> controller;

protected:
    ChipGenerator() = default;
};

// The board's list of generators and limiters, and the pass that lets every generator make a chip.
// The board makes one while it is built, before its slots are filled, so that every generator of
// the level finds it.
class ChipGeneratorController final : public LevelContent {
public:
    const Type& GetContentBaseType() const override;

    // One pass: each actual, empty generator in turn makes its chip. Every chip is announced as
    // soon as it is made, before the next generator chooses, so that whoever counts chips, such as
    // a limiter, sees it in time. True when some chip was made.
    bool Generate();

    // In the order they joined the board.
    std::vector<std::shared_ptr<ChipGenerator>> generators;
    std::vector<std::shared_ptr<ChipLimiter>> limiters;
};

// A queue of chip designs put into a generator's cell, which the generator hands out before its own
// choice. It lives among the cell's modifiers and goes away at the first request after it ran out.
class ChipGeneratorCharge final : public SlotContent {
public:
    const Type& GetContentBaseType() const override;
    bool IsUniqueContent() const override { return false; }

    // The first design of the queue, taken out of it; once the queue is empty, the charge leaves
    // its cell, is killed and gives null.
    std::shared_ptr<ContentInfo> GetNext();

    std::vector<const Type*> GetVariblesTypes() const override;
    // The queue becomes the list of the design's charge variable itself.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    // Empty until a design gives it the list of its charge variable.
    std::shared_ptr<std::vector<std::shared_ptr<ContentInfo>>> chips =
        std::make_shared<std::vector<std::shared_ptr<ContentInfo>>>();
};

// The generator of the board's usual refill: it always makes the catalogue's default plain chip.
// New cells of the top row get one by default.
class DefaultChipGenerator final : public ChipGenerator, public IDefaultSlotContent {
public:
    std::shared_ptr<ContentInfo> GetNextChipInfo() override { return defaultChipInfo; }
    bool IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const override;

    // Takes the default chip from the catalogue.
    void OnAddToSpace(Space& space) override;

    std::shared_ptr<ContentInfo> defaultChipInfo;
};

} // namespace KMatchThree::inline Core
