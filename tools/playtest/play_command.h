#pragma once

#include "tools/playtest/command_line.h"

#include <cstdio>

namespace KMatchThree::Playtest {

// Plays the command's games in worker processes and prints a row a level to `out`, and the
// progress and every fault to `err`. The exit status: 0 when every game ended well.
int RunPlay(const PlayCommand& command, std::FILE* out, std::FILE* err);

} // namespace KMatchThree::Playtest
