#include "game/scripts/register_scripts.h"

#include "game/game_module.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/level_stars.h"

namespace KMatchThree {

void RegisterScripts() {
    AddCoreClass<LevelStars, ISerializable>("LevelStars");
    AddCoreClass<LevelScriptBase, NodeSystem>("LevelScriptBase");
    AddCoreClass<LevelScriptOrdered, LevelScriptBase>("LevelScriptOrdered");
    AddCoreClass<LevelScriptOrderedPreviews, ISerializable>("LevelScriptOrderedPreviews");

    AddCoreInterface<ILocalizedLevelScriptNode>("ILocalizedLevelScriptNode");
    AddCoreClass<LevelScriptNode, Node>("LevelScriptNode").Abstract();
    AddCoreClass<ActionNode, LevelScriptNode>("ActionNode");
    AddCoreClass<FieldEventNode, LevelScriptNode>("FieldEventNode");
}

} // namespace KMatchThree
