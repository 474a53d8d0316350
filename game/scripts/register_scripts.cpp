#include "game/scripts/register_scripts.h"

#include "game/game_module.h"
#include "game/scripts/level_script.h"

namespace KMatchThree {

void RegisterScripts() {
    AddCoreClass<LevelScriptBase, NodeSystem>("LevelScriptBase");
}

} // namespace KMatchThree
