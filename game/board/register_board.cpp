#include "game/board/register_board.h"

#include "base/serialization/type_name_packer.h"
#include "game/board/design_variables.h"
#include "game/board/gravitation.h"
#include "game/board/item_color_palette.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_extension.h"
#include "game/board/slot.h"
#include "game/board/slot_content.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/board/walls.h"
#include "game/game_module.h"
#include "game/gameplay/level_gameplay.h"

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

void RegisterVariables() {
    AddClass<ContentInfoVariable, ISerializable>("ContentInfoVariable").Abstract();
    AddInterface<IFieldSensitiveVariable>("IFieldSensitiveVariable");
    AddClass<CountVariable, ContentInfoVariable>("CountVariable");
    AddClass<ContentIDVariable, ContentInfoVariable>("ContentIDVariable");
    AddClass<CollectionSizeVariable, ContentInfoVariable>("CollectionSizeVariable");
    AddClass<ColoredVariable, ContentInfoVariable>("ColoredVariable");
    AddClass<LayeredVariable, ContentInfoVariable>("LayeredVariable");
    AddClass<BoosterSetVariable, ContentInfoVariable>("BoosterSetVariable");
    AddClass<ChipGeneratorChargeVariable, ContentInfoVariable>("ChipGeneratorChargeVariable");
    AddClass<TagsVariable, ContentInfoVariable>("TagsVariable");
    AddClass<CoordinateVariable, ContentInfoVariable, IFieldSensitiveVariable>(
        "CoordinateVariable");
    AddClass<EachSlotGravitationVariable, ContentInfoVariable, IFieldSensitiveVariable>(
        "EachSlotGravitationVariable");
    AddClass<WallsVariable, ContentInfoVariable, IFieldSensitiveVariable>("WallsVariable");
}

void RegisterContents() {
    AddClass<LevelContent, SpacePhysicalItem, ISerializableID>("LevelContent");
    AddInterface<IDestroyable>("IDestroyable");
    AddInterface<ILayered, IDestroyable>("ILayered");
    AddInterface<IColored>("IColored");
    AddInterface<INearHitDestroyable, IDestroyable>("INearHitDestroyable");
    AddInterface<ILineBreaker>("ILineBreaker");
    AddInterface<IBigSlotContent>("IBigSlotContent");
    AddInterface<IBlocking>("IBlocking");
    AddInterface<IPushable>("IPushable");
    AddClass<SlotContent, LevelContent>("SlotContent");
    AddClass<Slot, LevelContent>("Slot");
    AddClass<Slots, LevelContent>("Slots");
    AddClass<LevelGameplay, LevelContent>("LevelGameplay").Abstract();
    AddClass<LevelExtension, LevelContent>("LevelExtension").Abstract();
    AddClass<LevelScriptExtension, LevelContent>("LevelScriptExtension").Abstract();
    AddClass<LevelSlotExtension, LevelExtension>("LevelSlotExtension").Abstract();
    AddClass<Gravitation, LevelSlotExtension>("Gravitation");
    AddClass<Walls, LevelSlotExtension>("Walls");
    AddClass<ItemColorPalette, LevelContent>("ItemColorPalette");
}

void RegisterColorSettings() {
    AddClass<LevelColorSettings, ISerializable>("LevelColorSettings");
    AddClass<FixedSizeColorSettings, LevelColorSettings>("FixedSizeColorSettings");
    AddClass<PresetColorSettings, LevelColorSettings>("PresetColorSettings");
    AddClass<RandomColorSettings, FixedSizeColorSettings>("RandomColorSettings");
}

} // namespace

void RegisterBoard() {
    AddClass<ItemColorInfo, ISerializable>("ItemColorInfo").Mark(SerializeShort());
    RegisterVariables();
    AddClass<ContentInfo, ISerializable>("ContentInfo").Mark(SerializeShort());
    RegisterContents();
    RegisterColorSettings();
    AddClass<SlotInfo, ISerializable>("SlotInfo").Mark(SerializeShort());
    AddClass<SlotLayerBase, ISerializable>("SlotLayerBase");
    AddClass<AllSlotsLayer, SlotLayerBase>("AllSlotsLayer");
    AddClass<SlotLayer, SlotLayerBase>("SlotLayer");
    AddClass<Level, ISerializable>("Level");
}

} // namespace KMatchThree::inline Core
