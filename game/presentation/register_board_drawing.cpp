/*
 * Registers four drawing components and the field rect controller with the game module, each under
 * its full name and with its parent type.
 */
#include "game/presentation/register_board_drawing.h"

#include "engine/scene/component_class.h"
#include "game/game_module.h"
#include "game/presentation/field_rect_controller.h"
#include "game/presentation/slot_renderer.h"
#include "game/presentation/slots_body.h"
#include "game/presentation/sprite_helper.h"
#include "game/presentation/ui_area_rect.h"

namespace KMatchThree::inline Core {

void RegisterBoardDrawing() {
    CodeModule& module = GameModule();
    AddComponentClass<SlotRenderer, Shape2DBehaviour>(module, "KMatchThree.Core.SlotRenderer");
    AddComponentClass<SlotsBody, SpaceObject>(module, "KMatchThree.Core.SlotsBody");
    AddComponentClass<SpriteHelper, Component>(module, "KMatchThree.Core.SpriteHelper");
    AddComponentClass<UIAreaRect, UIBehaviour>(module, "KMatchThree.Core.UIAreaRect");
    // Its parent is GameEntity, so it goes through the module's AddClass and not through
    // AddComponentClass like the four components above.
    module.AddClass<FieldRectController, GameEntity>("KMatchThree.Core.FieldRectController");
}

} // namespace KMatchThree::inline Core
