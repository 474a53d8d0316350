#include "game/content/register_content.h"

#include "game/content/block.h"
#include "game/content/chip.h"
#include "game/game_module.h"
#include "game/gameplay/chip_physic.h"

namespace KMatchThree::inline Core {
namespace {

template <class T, class... Parents>
TypeBuilder<T> AddClass(std::string_view name) {
    return GameModule().AddClass<T, Parents...>("KMatchThree.Core." + std::string(name));
}

template <class T, class... Parents>
TypeBuilder<T> AddInterface(std::string_view name) {
    return GameModule().AddInterface<T, Parents...>("KMatchThree.Core." + std::string(name));
}

void RegisterBlocks() {
    AddInterface<IChipContainerBlock>("IChipContainerBlock");
    AddClass<Block, SlotContent, IBlocking>("Block").Abstract().Mark(
        BaseContentOrderAttribute(BaseContentOrder::block));
    AddClass<BigBlock, Block, IBigSlotContent>("BigBlock").Abstract();
    AddClass<BigSimpleBlock, BigBlock, INearHitDestroyable>("BigSimpleBlock");
    AddClass<LayoutBlock, Block>("LayoutBlock");
    AddClass<SimpleBlock, Block, ILayered, INearHitDestroyable, ILineBreaker>("SimpleBlock");
}

void RegisterChips() {
    AddInterface<IShuffled>("IShuffled");
    AddInterface<IDefaultSlotContent>("IDefaultSlotContent");
    AddClass<Chip, SlotContent, IPushable>("Chip").Abstract().Mark(
        BaseContentOrderAttribute(BaseContentOrder::chip));
    AddClass<WhiteChip, Chip, IDestroyable, IShuffled>("WhiteChip").Abstract();
    AddClass<SimpleChip, WhiteChip, IColored, IDefaultSlotContent>("SimpleChip");
    AddClass<CoconutCandy, WhiteChip, IColored>("CoconutCandy");
    AddClass<BlockChip, Chip, INearHitDestroyable, ILineBreaker>("BlockChip");
}

void RegisterPhysics() {
    AddClass<ExplosionRecord, ISerializable>("ExplosionParameters");
    AddClass<ChipPhysic, LevelContent>("ChipPhysic").Abstract();
    AddClass<StraightChipPhysic, ChipPhysic>("StraightChipPhysic");
    AddClass<RealisticChipPhysic, ChipPhysic>("RealisticChipPhysic");
}

} // namespace

void RegisterContent() {
    RegisterBlocks();
    RegisterChips();
    RegisterPhysics();
}

} // namespace KMatchThree::inline Core
