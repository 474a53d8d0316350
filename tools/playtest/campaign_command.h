#pragma once

#include "tools/playtest/command_line.h"

#include <cstdio>

namespace KMatchThree::Playtest {

// Plays the whole world as one new player, by touches alone, in a process of its own: every level
// in order until it is won, with the lives that the game gives, buys in its store or brings back
// with time. Prints a row a level as it is won and the totals; faults go to `err`. Returns the
// exit status: 1 on a fault or a level that is not won in the tries allowed.
int RunCampaign(const CampaignCommand& command, std::FILE* out, std::FILE* err);

} // namespace KMatchThree::Playtest
