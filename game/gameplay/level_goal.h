#pragma once

#include "game/board/level_extension.h"

#include <string>

namespace KMatchThree::inline Core {

// A limit on the moves, which the level script puts into the level's space. The turn loop counts
// every move with it and asks it before it waits for the next one.
class LevelLimitation : public LevelScriptExtension {
public:
    virtual bool AllowToMove() const = 0;
    virtual void OnMove() = 0;
};

} // namespace KMatchThree::inline Core
