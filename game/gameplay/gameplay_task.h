#pragma once

#include "base/utilities/routine.h"

#include <memory>
#include <string>

namespace Kovalt::inline ContentManager {
class LiveContext;
}

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Field;
class LevelEvents;
class LevelGameplay;

// A phase of the board's turn loop, run by the gameplay as a nested routine of its task processor.
// The gameplay keeps the objects and hands them out again, so a task keeps what it last held.
class LevelGameplayTask : public std::enable_shared_from_this<LevelGameplayTask> {
public:
    virtual ~LevelGameplayTask() = default;

    // The name of its class.
    virtual std::string ToString() const = 0;
    // Once, when the object is made; takes the board's hub.
    virtual void OnCreate();
    virtual Routine Logic() = 0;

    std::shared_ptr<LiveContext> Context() const;
    std::shared_ptr<Field> GetField() const { return field.lock(); }
    // The board, which must still exist. Routines take it anew after each step rather than keep
    // it: the board's own core holds their frames.
    std::shared_ptr<Field> RequireField() const;
    std::shared_ptr<LevelGameplay> Gameplay() const { return gameplay.lock(); }

    std::weak_ptr<Field> field;
    std::weak_ptr<LevelGameplay> gameplay;
    std::shared_ptr<LevelEvents> events;
};

// A task of the gameplay's own queue.
class LevelGameplayInternalTask : public LevelGameplayTask {};

} // namespace KMatchThree::inline Core
