/*
 * Registers the board's classes, each with its base classes, its interfaces and its plain class
 * name as a string. RegisterBoard is the entry point and calls the three local helpers for design
 * variables, contents and colour settings between its own registrations. Throughout, a base that
 * is registered here comes before the classes that name it, so a new class belongs below its base.
 */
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
#include "game/board/slot_rating_provider.h"
#include "game/board/slots.h"
#include "game/board/walls.h"
#include "game/game_module.h"
#include "game/gameplay/level_gameplay.h"

namespace KMatchThree::inline Core {
namespace {

// ContentInfoVariable is the abstract root of every variable here. The last three also implement
// IFieldSensitiveVariable and name it after their base class, so the interface is registered ahead
// of them.
void RegisterVariables() {
    AddCoreClass<ContentInfoVariable, ISerializable>("ContentInfoVariable").Abstract();
    AddCoreInterface<IFieldSensitiveVariable>("IFieldSensitiveVariable");
    AddCoreClass<CountVariable, ContentInfoVariable>("CountVariable");
    AddCoreClass<ContentIDVariable, ContentInfoVariable>("ContentIDVariable");
    AddCoreClass<CollectionSizeVariable, ContentInfoVariable>("CollectionSizeVariable");
    AddCoreClass<ColoredVariable, ContentInfoVariable>("ColoredVariable");
    AddCoreClass<LayeredVariable, ContentInfoVariable>("LayeredVariable");
    AddCoreClass<BoosterSetVariable, ContentInfoVariable>("BoosterSetVariable");
    AddCoreClass<ChipGeneratorChargeVariable, ContentInfoVariable>("ChipGeneratorChargeVariable");
    AddCoreClass<TagsVariable, ContentInfoVariable>("TagsVariable");
    AddCoreClass<CoordinateVariable, ContentInfoVariable, IFieldSensitiveVariable>(
        "CoordinateVariable");
    AddCoreClass<EachSlotGravitationVariable, ContentInfoVariable, IFieldSensitiveVariable>(
        "EachSlotGravitationVariable");
    AddCoreClass<WallsVariable, ContentInfoVariable, IFieldSensitiveVariable>("WallsVariable");
}

// LevelContent comes first as the root of the content classes. Among the interfaces, IDestroyable
// precedes ILayered and INearHitDestroyable, which extend it.
void RegisterContents() {
    AddCoreClass<LevelContent, SpacePhysicalItem, ISerializableID>("LevelContent");
    AddCoreInterface<IDestroyable>("IDestroyable");
    AddCoreInterface<ILayered, IDestroyable>("ILayered");
    AddCoreInterface<IColored>("IColored");
    AddCoreInterface<INearHitDestroyable, IDestroyable>("INearHitDestroyable");
    AddCoreInterface<ILineBreaker>("ILineBreaker");
    AddCoreInterface<IBigSlotContent>("IBigSlotContent");
    AddCoreInterface<IBlocking>("IBlocking");
    AddCoreInterface<IPushable>("IPushable");
    AddCoreInterface<ISlotRatingProvider>("ISlotRatingProvider");
    AddCoreClass<SlotContent, LevelContent>("SlotContent");
    AddCoreClass<Slot, LevelContent>("Slot");
    AddCoreClass<Slots, LevelContent>("Slots");
    AddCoreClass<LevelGameplay, LevelContent>("LevelGameplay").Abstract();
    AddCoreClass<LevelExtension, LevelContent>("LevelExtension").Abstract();
    // Its parent is LevelContent, as in the class declaration, although its GetContentBaseType
    // reports LevelExtension. Inheritance is what counts here, not the kind under which a content
    // is filed.
    AddCoreClass<LevelScriptExtension, LevelContent>("LevelScriptExtension").Abstract();
    // The middle step of a chain: Gravitation and Walls reach LevelExtension only through this
    // class, so it stands between them.
    AddCoreClass<LevelSlotExtension, LevelExtension>("LevelSlotExtension").Abstract();
    AddCoreClass<Gravitation, LevelSlotExtension>("Gravitation");
    AddCoreClass<Walls, LevelSlotExtension>("Walls");
    AddCoreClass<ItemColorPalette, LevelContent>("ItemColorPalette");
}

void RegisterColorSettings() {
    AddCoreClass<LevelColorSettings, ISerializable>("LevelColorSettings");
    AddCoreClass<FixedSizeColorSettings, LevelColorSettings>("FixedSizeColorSettings");
    AddCoreClass<PresetColorSettings, LevelColorSettings>("PresetColorSettings");
    // Unlike PresetColorSettings, this one derives from the fixed-size settings and reaches
    // LevelColorSettings in two steps.
    AddCoreClass<RandomColorSettings, FixedSizeColorSettings>("RandomColorSettings");
}

} // namespace

// ItemColorInfo is registered ahead of the variables, and ContentInfo between them and the
// contents. These two and SlotInfo carry the SerializeShort mark; the layers and the level record
// do not.
void RegisterBoard() {
    AddCoreClass<ItemColorInfo, ISerializable>("ItemColorInfo").Mark(SerializeShort());
    RegisterVariables();
    AddCoreClass<ContentInfo, ISerializable>("ContentInfo").Mark(SerializeShort());
    RegisterContents();
    RegisterColorSettings();
    AddCoreClass<SlotInfo, ISerializable>("SlotInfo").Mark(SerializeShort());
    AddCoreClass<SlotLayerBase, ISerializable>("SlotLayerBase");
    AddCoreClass<AllSlotsLayer, SlotLayerBase>("AllSlotsLayer");
    AddCoreClass<SlotLayer, SlotLayerBase>("SlotLayer");
    AddCoreClass<Level, ISerializable>("Level");
}

} // namespace KMatchThree::inline Core
