#include "game/scripts/register_scripts.h"

#include "game/game_module.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/level_stars.h"
#include "game/scripts/wait_nodes.h"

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

    AddCoreClass<OnLaunchNode, LevelScriptNode>("OnLaunchNode");
    AddCoreClass<LevelStartNode, OnLaunchNode>("LevelStartNode");
    AddCoreClass<OnFieldStartNode, FieldEventNode>("OnFieldStartNode");
    AddCoreClass<WaitGoalsReachedNode, ActionNode>("WaitGoalsReachedNode");
    AddCoreClass<WaitTaskNode, ActionNode>("WaitTaskNode");
    AddCoreClass<WaitTurnNode, ActionNode>("WaitTurnNode");
}

} // namespace KMatchThree
