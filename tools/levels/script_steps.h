#pragma once

#include "engine/assets/data_node.h"

#include <string_view>

namespace KMatchThree::inline Core {
class BuildLevelNode;
class Level;
class LevelScriptOrdered;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Levels {

using namespace Kovalt;

// The names that a level's script steps use unless they say otherwise.
struct StepDefaults {
    // The interface body of the hand of a swap lesson.
    static constexpr std::string_view hand = "HelperHand";
    // The characters that may speak, by their templates.
    static constexpr std::string_view characters[] = {"Hazel", "Buzz"};
};

// Hangs the steps of the source's `script` list, one after the other, off the output of the level's
// build node, so that the first begins once the board waits for the player's first move. The level
// record must have its layers and tags. A level whose steps say lines gets its localization key.
// Raises DataError, at the step concerned, for a step, key, layer, tag, character, side or bomb
// that the level or the catalogue does not have.
void AddSteps(LevelScriptOrdered& script, const DataNode& source, const BuildLevelNode& build);

} // namespace KMatchThree::Levels
