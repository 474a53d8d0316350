#include "game/gameplay/register_gameplay.h"

#include "game/game_module.h"
#include "game/gameplay/level_goal.h"
#include "game/gameplay/reactions.h"
#include "game/gameplay/score.h"

namespace KMatchThree {

namespace {

template <class T, class... Parents>
TypeBuilder<T> AddClass(std::string_view name) {
    return GameModule().AddClass<T, Parents...>("KMatchThree.Core." + std::string(name));
}

} // namespace

void RegisterGameplay() {
    AddClass<Score, GameEntity>("Score");
    AddClass<Reaction, LevelContent>("Reaction").Abstract();
    AddClass<LevelGoal, LevelExtension>("LevelGoal").Abstract();
    AddClass<LevelLimitation, LevelScriptExtension>("LevelLimitation").Abstract();
}

} // namespace KMatchThree
