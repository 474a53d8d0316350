#pragma once

#include "game/board/level.h"
#include "game/board/slot_layers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KMatchThree {

// A level of the size that the catalogue's gameplay of that ID runs, with the seed and one default
// layer of all its cells, and no slots yet.
inline std::shared_ptr<Level> EmptyLevel(std::string gamePlay, int2 size, std::int64_t seed = 7) {
    auto level = std::make_shared<Level>();
    level->size = size;
    level->gamePlay = std::move(gamePlay);
    level->randomSeed = seed;
    auto everything = std::make_shared<AllSlotsLayer>();
    everything->isDefault = true;
    level->layers.push_back(std::move(everything));
    return level;
}

} // namespace KMatchThree
