/*
 * Picks a path by the bot's kind; only the random branch draws from `random`, so a greedy bot's
 * paths ignore the seed.
 */
#include "tools/playtest/chain_bot.h"

#include "tools/play/chain_paths.h"

namespace KMatchThree::Playtest {

std::vector<Kovalt::int2> ChainBot::Choose(const MatchChainGameplay& gameplay) {
    if (kind == BotKind::Greedy)
        return Play::LongestChainPath(gameplay);
    return Play::RandomChainPath(gameplay,
                                 [this](int bound) { return random.Range(0, bound - 1); });
}

} // namespace KMatchThree::Playtest
