#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {
class Chip;
class Field;
class LevelGameplay;
} // namespace KMatchThree::inline Core

// What a headless player sees of a board: whether it waits for a move, and how it stands.
namespace KMatchThree::Play {

// Whether the turn loop waits for the player's move with every chip at rest in its slot, or the
// level has ended.
bool IsSettled(LevelGameplay& gameplay, const Field& field);
std::vector<std::shared_ptr<Chip>> ChipsOf(const Field& field);

// The board, top row first, in the letters of a board's grid: a chip's or a bomb's colour, a
// crate by its layers, '#' for any other block, '*' for any other content, '_' for an empty slot
// and '.' for no slot.
std::vector<std::string> Grid(const Field& field);
// The current task, the queue, the matching pool, the moving chips, the pages and the grid.
std::string Report(LevelGameplay& gameplay, const Field& field);

} // namespace KMatchThree::Play
