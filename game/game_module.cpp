/*
 * Describes the game's module to the class registry and runs the registration of its parts in a
 * fixed order, from the board to Meta. AddCoreClass and AddCoreInterface add their types to the
 * module that GameModule returns.
 */
#include "game/game_module.h"

#include "game/board/register_board.h"
#include "game/content/register_content.h"
#include "game/gameplay/register_gameplay.h"
#include "game/meta/register_meta.h"
#include "game/presentation/register_presentation.h"
#include "game/scripts/register_scripts.h"
#include "game/ui/register_ui.h"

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
    RegisterUI();
    Meta::RegisterMeta();
}

} // namespace KMatchThree
