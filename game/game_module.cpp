#include "game/game_module.h"

#include "game/board/register_board.h"
#include "game/meta/launcher.h"
#include "game/presentation/register_board_drawing.h"

namespace KMatchThree {

CodeModule& GameModule() {
    return ClassRegistry::Instance().Module(
        {.name = "Game",
         .order = 10,
         .uses = {"Framework", "Base", "Engine", "DebugAnalytics", "Adverts"}});
}

void RegisterGame() {
    RegisterBoard();
    RegisterBoardDrawing();
    Meta::Launcher::Register();
}

} // namespace KMatchThree
