#pragma once

#include "tools/playtest/command_line.h"
#include "tools/playtest/game_result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kovalt::inline Spaces {
class Space;
} // namespace Kovalt::inline Spaces

namespace KMatchThree::inline Core {
class LevelScriptOrdered;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Playtest {

// One game of the play command.
struct GameOrder {
    // The level's order in the world; 0 for the level file.
    int level = 0;
    std::string levelFile;
    std::int64_t seed = 1;
    BotKind bot = BotKind::Greedy;
};

// Plays the game in this process as a new player: from the title onto the map, onto the level's
// card and into the level, a bot's move after every settled turn, and out by the end card's
// "Next" or "Close". Raises a GameFault on a hang, a logged error or a broken rule.
GameResult PlayGame(const GameOrder& order);

class HeadlessGame;
class ModeBots;
class Road;

// Plays the level of the space that has just been started, from the choice of boosters on to its
// end card, which it leaves standing: dialogue lines are tapped on, and the bots make every move.
// Checks the progress that the end leaves. Raises a GameFault as PlayGame does.
GameResult PlayLevel(HeadlessGame& game, Road& road, const std::shared_ptr<Space>& space,
                     ModeBots& bots);

// Out of the level by the end card's "Next" or "Close", back to the map; with a level to follow,
// by "Next" onto that level's card, which must be the next level's.
void LeaveLevel(HeadlessGame& game, Road& road, const std::shared_ptr<LevelScriptOrdered>& next);

} // namespace KMatchThree::Playtest
