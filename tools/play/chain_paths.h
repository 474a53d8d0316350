#pragma once

#include "base/utilities/int2.h"

#include <functional>
#include <vector>

namespace KMatchThree::inline Core {
class MatchChainGameplay;
} // namespace KMatchThree::inline Core

// The paths that a player of the chain mode could draw on a board that waits for a move, by the
// mode's own rule of a path step.
namespace KMatchThree::Play {

// Gives a number below the bound, which is positive.
using Pick = std::function<int(int bound)>;

// The longest path that a search of at most `budget` steps finds, in the order of the slot map;
// empty when no path of two slots exists.
std::vector<Kovalt::int2> LongestChainPath(const MatchChainGameplay& gameplay, int budget = 20000);
// A path of two slots or more that starts on a slot that has one, and goes on to a drawn
// neighbour for as long as the picks want and one is left; empty when there is none.
std::vector<Kovalt::int2> RandomChainPath(const MatchChainGameplay& gameplay, const Pick& pick);

} // namespace KMatchThree::Play
