#pragma once

#include "base/utilities/routine.h"

#include <string_view>

namespace KMatchThree::Meta {

using namespace Kovalt;

// The game's last launch step: it keeps the screen awake at 60 frames a second, builds the list
// of levels in the background, signs the about label and offers the developers their level tools.
class InitialPoint final {
public:
    static constexpr int launchOrder = 1000;
    // The debug panel's group of the level tools.
    static constexpr std::string_view debugGroup = "Levels";

    static Routine Logic();
    // Builds the worlds of the level list from the previews file.
    static Routine LevelsLoading();
    // Whether the level list is in place; a level run waits for it.
    static bool IsLevelsLoaded();

    // Gives every level that is not completed yet the score 1, which completes it.
    static void UnlockAllLevels();
};

} // namespace KMatchThree::Meta
