#pragma once

#include "tools/play/fingers.h"
#include "tools/playtest/bots.h"
#include "tools/playtest/chain_bot.h"
#include "tools/playtest/command_line.h"
#include "tools/playtest/tap_bots.h"

#include <cstdint>
#include <memory>

namespace KMatchThree::Playtest {

class LevelRun;

// A bot of one kind for every mode: each move is made by the bot of the board's own mode, with the
// gesture of that mode.
class ModeBots {
public:
    ModeBots(BotKind kind, std::int64_t seed);

    // False when the run has no board, the board no move, or its mode no bot.
    bool Move(LevelRun& run, const Play::Finger& finger);

private:
    std::unique_ptr<Bot> swap;
    std::unique_ptr<TapBot> tap;
    ChainBot chain;
};

} // namespace KMatchThree::Playtest
