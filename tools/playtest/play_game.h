#pragma once

#include "tools/playtest/command_line.h"
#include "tools/playtest/game_result.h"

#include <cstdint>
#include <string>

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

} // namespace KMatchThree::Playtest
