#pragma once

#include "engine/assets/data_node.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {
class LevelScriptOrdered;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Levels {

using namespace Kovalt;

// The catalogue items that every level names unless it says otherwise.
struct Defaults {
    static constexpr std::string_view gameplay = "Swap";
    static constexpr std::string_view physic = "Straight";
    static constexpr std::string_view palette = "FruitColours";
    static constexpr std::string_view moves = "Moves";
    static constexpr std::string_view bonus = "BombsBonus";
    // The generator of a level that lists its cases, and the cap of its limits.
    static constexpr std::string_view generator = "MixedGenerator";
    static constexpr std::string_view limiter = "Limiter";
    // The queue of chips that a column's generator hands out before its own.
    static constexpr std::string_view charge = "Charge";
    // The booster sets of the boosters offered before a level and of those used on its board:
    // one of every booster, and one that lists them.
    static constexpr std::string_view levelBoosterSetAll = "LevelBoosterSetAll";
    static constexpr std::string_view levelBoosterSet = "LevelBoosterSet";
    static constexpr std::string_view fieldBoosterSetAll = "FieldBoosterSetAll";
    static constexpr std::string_view fieldBoosterSet = "FieldBoosterSet";
    // The layer of every cell of the board, which it starts with unless a level says otherwise.
    static constexpr std::string_view everyLayer = "all";
};

// Builds the game's document of one level from its source, a YAML map whose keys docs/levels.md
// lists. The ID is the source file's name. Every fault raises DataError with the file and line.
std::shared_ptr<LevelScriptOrdered> CompileLevel(const DataNode& source, const std::string& id);

// The levels in the order of the previews file: each world's levels by their order, the worlds in
// the order in which they first come. Raises DataError, at the source of the level concerned, for
// two levels of one ID or of one order in a world, and for a world whose orders skip a number,
// since the level after a gap could never be reached.
struct CompiledLevel {
    DataNode source;
    std::shared_ptr<LevelScriptOrdered> script;
};
std::vector<std::shared_ptr<LevelScriptOrdered>> InPreviewOrder(std::vector<CompiledLevel> levels);

} // namespace KMatchThree::Levels
