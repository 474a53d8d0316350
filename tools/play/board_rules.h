#pragma once

#include <string>
#include <vector>

namespace KMatchThree::inline Core {
class Field;
class LevelGameplay;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Play {

// Each rule that a board waiting for the player's move breaks, in words. Such a board holds at
// most one chip a slot, each listed by its slot, at rest on the slot's centre and drawn there; its
// matching pool is closed with no ticket out; it has no ready match and a move to make; its turn
// loop waits for that move; and its score is the sum of the points that it has announced.
std::vector<std::string> BrokenRules(LevelGameplay& gameplay, const Field& field,
                                     int announcedPoints);

} // namespace KMatchThree::Play
