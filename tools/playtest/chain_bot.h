#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/k_random.h"
#include "tools/playtest/command_line.h"

#include <vector>

namespace KMatchThree::inline Core {
class MatchChainGameplay;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Playtest {

// Chooses the next path on a settled board of the chain mode: the greedy one the longest path it
// finds, the random one any path of two slots or more.
class ChainBot {
public:
    ChainBot(BotKind kind, std::int64_t seed) : kind(kind), random(seed) {}

    // The cells of the path in the order of drawing; empty when the board has none.
    std::vector<Kovalt::int2> Choose(const MatchChainGameplay& gameplay);

private:
    BotKind kind;
    // The bot's own, so that its draws leave the game's alone.
    Kovalt::KRandom random;
};

} // namespace KMatchThree::Playtest
