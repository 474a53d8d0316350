#pragma once

#include "game/board/level_extension.h"

#include <string>

namespace KMatchThree::inline Core {

// A goal of the level, which lives on the board. The turn loop asks it after every settled turn
// whether it is reached and whether it can still be reached.
class LevelGoal : public LevelExtension {
public:
    virtual bool IsComplete() const = 0;
    virtual bool IsFailed() const = 0;
};

// A limit on the moves, which the level script puts into the level's space. The turn loop counts
// every move with it and asks it before it waits for the next one.
class LevelLimitation : public LevelScriptExtension {
public:
    virtual bool AllowToMove() const = 0;
    virtual void OnMove() = 0;
};

// Whatever can tell the player why the level was lost.
class IFailReason {
public:
    virtual ~IFailReason() = default;

    // Empty when it has nothing to say.
    virtual std::string GetFailReason() const = 0;
};

} // namespace KMatchThree::inline Core
