#include "game/gameplay/register_gameplay.h"

#include "game/game_module.h"
#include "game/gameplay/level_goal.h"
#include "game/gameplay/reactions.h"
#include "game/gameplay/score.h"
#include "game/gameplay/shuffled.h"

namespace KMatchThree {

namespace {

template <class T, class... Parents>
TypeBuilder<T> AddClass(std::string_view name) {
    return GameModule().AddClass<T, Parents...>("KMatchThree.Core." + std::string(name));
}

template <class T, class... Parents>
TypeBuilder<T> AddInterface(std::string_view name) {
    return GameModule().AddInterface<T, Parents...>("KMatchThree.Core." + std::string(name));
}

} // namespace

void RegisterGameplay() {
    AddInterface<IShuffled>("IShuffled");
    AddClass<Score, GameEntity>("Score");
    AddClass<Reaction, LevelContent>("Reaction").Abstract();
    AddClass<LevelGoal, LevelExtension>("LevelGoal").Abstract();
    AddClass<LevelLimitation, LevelScriptExtension>("LevelLimitation").Abstract();
}

} // namespace KMatchThree
