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

// Whatever can tell the player why the level was lost.
class IFailReason {
public:
    virtual ~IFailReason() = default;

    // Empty when it has nothing to say.
    virtual std::string GetFailReason() const = 0;
};

} // namespace KMatchThree::inline Core
