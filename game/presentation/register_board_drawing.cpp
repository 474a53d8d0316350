#include "game/presentation/register_board_drawing.h"

#include "engine/scene/component_class.h"
#include "game/game_module.h"
#include "game/presentation/slot_renderer.h"

namespace KMatchThree::inline Core {

void RegisterBoardDrawing() {
    CodeModule& module = GameModule();
    AddComponentClass<SlotRenderer, Shape2DBehaviour>(module, "KMatchThree.Core.SlotRenderer");
}

} // namespace KMatchThree::inline Core
