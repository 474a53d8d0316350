/*
 * Registers the score, the reaction base and three gameplays with their combinations, each under a
 * text name and with its base class.
 */
#include "game/gameplay/register_gameplay.h"

#include "game/game_module.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "game/gameplay/match_click_gameplay.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/reactions.h"
#include "game/gameplay/score.h"

namespace KMatchThree {

void RegisterGameplay() {
    AddCoreClass<Score, GameEntity>("Score");
    // Reaction has pure virtual methods, so no object of it can be created.
    AddCoreClass<Reaction, LevelContent>("Reaction").Abstract();
    AddCoreClass<MatchThreeGameplay, LevelGameplay>("MatchThreeGameplay");
    // The outer class is part of the name, which keeps the three Combination classes apart.
    AddCoreClass<MatchThreeGameplay::Combination, ISerializable>("MatchThreeGameplay+Combination");
    AddCoreClass<MatchChainGameplay, LevelGameplay>("MatchChainGameplay");
    AddCoreClass<MatchChainGameplay::Combination, ISerializable>("MatchChainGameplay+Combination");
    AddCoreClass<MatchClickGameplay, LevelGameplay>("MatchClickGameplay");
    AddCoreClass<MatchClickGameplay::Combination, ISerializable>("MatchClickGameplay+Combination");
}

} // namespace KMatchThree
