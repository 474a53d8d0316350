#pragma once

#include "tools/playtest/command_line.h"

#include <cstdio>

namespace KMatchThree::Playtest {

// Plays every level of the command with the greedy and with the random bot, each game in a worker
// process, and writes the tuning table "tuning.md" and its chart "pictures/tuning.svg" into the
// command's folder. Progress and faults go to `err`, the table's rows to `out` as well. The exit
// status: 0 when every game ended well.
int RunTable(const TableCommand& command, std::FILE* out, std::FILE* err);

} // namespace KMatchThree::Playtest
