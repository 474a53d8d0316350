/*
 * Keeps blocks exclusive in their slots and reacts when one enters a slot, changes layer or is
 * destroyed. OnChangeSlot is chained through the classes: the common part releases rival blocks
 * and, during play, kills chips, and the layout variant then adds the covered cells to a drawing
 * body. The simple variant plays clips on a layer change and at its end.
 */
#include "game/content/block.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/scene/scene_object.h"
#include "framework/bodies/asset_manager.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/chip.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/level_content_animator.h"
#include "game/presentation/slot_renderer.h"
#include "game/presentation/slots_body.h"

namespace KMatchThree::inline Core {

const Type& Block::GetContentBaseType() const {
    return TypeOf<Block>();
}

void Block::OnChangeSlot() {
    SlotContent::OnChangeSlot();
    if (!GetSlotModule())
        return;
    // One block to a slot, also in the cells that a big block only links: another block there
    // is released, as the slot releases one in the cell that the block was put into.
    const auto self = std::static_pointer_cast<SlotContent>(shared_from_this());
    for (const auto& slot : GetSlotModule()->Slots())
        if (const auto blocks = slot->GetAllContent<Block>())
            for (const auto& other : *blocks)
                if (other != self)
                    slot->RemoveContent(other);
    // While the board is built, the level's own chips under a block are part of its design.
    const auto turnLoop = Gameplay();
    // Chips stay when there is no gameplay or it is not playing, and also under a block that is
    // itself a chip container.
    if (!turnLoop || !turnLoop->IsPlaying() || dynamic_cast<const IChipContainerBlock*>(this))
        return;
    // GetContent returns a list of its own, so killing chips does not disturb the loop.
    for (const auto& chip : GetSlotModule()->GetContent<Chip>())
        if (Exists(chip))
            chip->Kill();
}

void Block::Serialize(Writer& writer) const {
    SlotContent::Serialize(writer);
    writer.Write("blockingType", blockingType);
}

void Block::Deserialize(const Reader& reader) {
    SlotContent::Deserialize(reader);
    reader.Read("blockingType", blockingType);
}

std::vector<int2> RectBigShape::GetCoords() const {
    std::vector<int2> coords;
    // Offsets run up and to the right of the slot the block was put into: a size of 2 by 2 yields
    // (0, 0), (0, 1), (1, 0), (1, 1). A zero or negative size yields nothing.
    for (int x = 0; x < size.X(); ++x)
        for (int y = 0; y < size.Y(); ++y)
            coords.emplace_back(x, y);
    return coords;
}

void LayoutBlock::OnChangeSlot() {
    Block::OnChangeSlot();
    const auto home = Context();
    // A body of that name already in the context is used before a new one is emitted, so several
    // layout blocks can draw through one.
    if (!slotsBody && home)
        if (const auto found = home->Get<SlotsBody>(
                [this](SlotsBody& body) { return body.Object().name == slotRenderer; }))
            slotsBody = Handle<SlotsBody>(found.get());
    if (!slotsBody && home)
        if (const Handle<SlotsBody> emitted = AssetManager::Emit<SlotsBody>(slotRenderer, home)) {
            SceneObject& object = emitted->Object();
            if (const auto board = GetField(); board && board->Root())
                object.SetParent(board->Root().Get());
            object.SetLocalPosition({});
            object.SetLocalRotation({1, 0, 0, 0});
            object.SetLocalScale({1, 1, 1});
            slotsBody = emitted;
        }
    // Emitting can fail and a body may have no renderer; the block then keeps its slots but adds
    // no cells.
    if (!slotsBody || !slotsBody->slotRenderer || !GetSlotModule())
        return;
    std::vector<int2> cells;
    for (const auto& slot : GetSlotModule()->Slots())
        cells.push_back(slot->coordinate);
    slotsBody->slotRenderer->AddPoints(cells);
}

void LayoutBlock::Serialize(Writer& writer) const {
    Block::Serialize(writer);
    writer.Write("slotRenderer", slotRenderer);
}

void LayoutBlock::Deserialize(const Reader& reader) {
    Block::Deserialize(reader);
    reader.Read("slotRenderer", slotRenderer);
}

void SimpleBlock::OnChangeLayer(int /*layer*/) {
    if (const auto& animator = Animator())
        animator->PlayClip("LayerDown");
}

Routine SimpleBlock::Destroying() {
    const auto animator = Animator();
    if (animator)
        animator->PlayClip("LayerDown");
    // This does not wait for the clip just started; only the last clip is waited for, and without
    // an animator the routine ends right after this call.
    BreakParent();
    if (animator)
        co_yield animator->PlayClipAndWait("Destroying");
}

} // namespace KMatchThree::inline Core
