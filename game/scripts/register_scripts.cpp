#include "game/scripts/register_scripts.h"

#include "engine/scene/component_class.h"
#include "game/game_module.h"
#include "game/scripts/bombs_bonus.h"
#include "game/scripts/complete_bonus.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_pipeline.h"
#include "game/scripts/level_stars.h"

namespace KMatchThree {

void RegisterScripts() {
    AddCoreClass<LevelStars, ISerializable>("LevelStars");
    AddCoreClass<LevelScriptBase, NodeSystem>("LevelScriptBase");
    AddCoreClass<LevelLimitation, LevelScriptExtension>("LevelLimitation").Abstract();
    AddCoreClass<LevelMovements, LevelLimitation>("LevelMovements");
    AddComponentClass<LevelLimitationBody, SpaceObject>(GameModule(),
                                                        "KMatchThree.Core.LevelLimitationBody");
    AddCoreClass<CompleteBonus, LevelContent>("CompleteBonus").Abstract();
    AddCoreClass<BombsBonus, CompleteBonus>("BombsBonus");
    AddCoreClass<LevelScriptPipeline, GameEntity>("LevelScriptPipeline");
}

} // namespace KMatchThree
