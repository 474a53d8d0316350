#pragma once

#include "tools/playtest/command_line.h"

#include <cstdio>

namespace KMatchThree::Playtest {

// Writes the pictures of the command into its folder, a folder for each size and language:
// "Title", "Map", "Loading" and "Pause", "LevelSelected-N" and "Field-N" for every level N, and
// the first level's "GoalsAreReached-N", "LevelComplete-N" and "LevelFailed-N". A level file
// counts as level "file". A page of the game that no tour pictures is a fault. Faults go to
// `err`. The exit status: 0 when every picture was taken.
int RunShots(const ShotsCommand& command, std::FILE* err);

} // namespace KMatchThree::Playtest
