#pragma once

#include "base/utilities/int2.h"
#include "framework/bodies/contexted_behaviour.h"
#include "game/board/slot_content.h"
#include "game/content/destroyable.h"

#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class SlotsBody;

// A block that holds chips instead of crushing them when it is put into their slots.
class IChipContainerBlock {
public:
    virtual ~IChipContainerBlock() = default;
};

// A content that fills a slot instead of a chip. It comes first in its slot, so hits on the slot
// reach it alone, and it tells falling chips whether to stop above it or to pass through. Put into
// slots during play, it crushes the chips that lay there.
class Block : public SlotContent, public IBlocking {
public:
    using BlockingType = Core::BlockingType;

    const Type& GetContentBaseType() const override;
    bool IsUniqueContent() const override { return true; }
    BlockingType GetBlockingType() const override { return blockingType; }

    // Once it lies in all its slots: during play the chips there are killed, unless it holds
    // chips. Those that the level describes under it stay.
    void OnChangeSlot() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    BlockingType blockingType = BlockingType::Obstacle;

protected:
    Block() = default;
};

// A block that covers several cells, the shape's offsets from the cell it was put into.
class BigBlock : public Block, public IBigSlotContent {
protected:
    BigBlock() = default;
};

// A rectangle with the centre at its bottom-left cell.
class RectBigShape final : public BigShape {
public:
    explicit RectBigShape(int2 size) : size(size) {}

    // Column after column, each from the bottom up.
    std::vector<int2> GetCoords() const override;

    int2 size;
};

// A destroyable block of two by two cells; a hit on any of them destroys it.
class BigSimpleBlock final : public Destroyable<BigBlock, INearHitDestroyable> {
public:
    const BigShape& GetBigShape() const override { return shape; }

    // The sequence's effect and the kill are all that shows.
    Routine Destroying() override { co_return; }

    RectBigShape shape{int2(2, 2)};
};

// A permanent part of the board's layout, drawn by a slot body that all layout blocks of the same
// renderer name share. Hits do not reach it.
class LayoutBlock final : public Block {
public:
    Handle<SpaceObject> EmitBody() override { return {}; }

    // Adds its cells to the slot body of its renderer name: the one on the board, or else a new
    // one under the board's root.
    void OnChangeSlot() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Lease<SlotsBody> slotsBody;
    // The name of the slot body.
    std::string slotRenderer;
};

// A block of layers: each hit takes one, and the hit on the last one destroys it.
class SimpleBlock final : public Layered<Block, INearHitDestroyable, ILineBreaker> {
public:
    SimpleBlock() : Layered(1, 1, 1, 1) {}

    // Plays "LayerDown".
    void OnChangeLayer(int layer) override;

    // It leaves its slots before its clip plays.
    Routine Destroying() override;
    bool BreakTheLine() const override { return SlotContent::BreakTheLine(); }
};

} // namespace KMatchThree::inline Core
