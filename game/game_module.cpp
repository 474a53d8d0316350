#include "game/game_module.h"

#include "game/board/register_board.h"
#include "game/content/register_content.h"
#include "game/gameplay/register_gameplay.h"
#include "game/meta/launcher.h"
#include "game/meta/register_map.h"
#include "game/presentation/register_presentation.h"
#include "game/scripts/register_scripts.h"

namespace KMatchThree {

CodeModule& GameModule() {
    return ClassRegistry::Instance().Module(
        {.name = "Game",
         .order = 10,
         .uses = {"Framework", "Base", "Engine", "DebugAnalytics", "Adverts"}});
}

void RegisterGame() {
    RegisterBoard();
    RegisterGameplay();
    RegisterScripts();
    RegisterContent();
    RegisterPresentation();
    Meta::RegisterMap();
    Meta::Launcher::Register();
}

} // namespace KMatchThree
