/*
 * Supplies a task's links to its board and runs the handshake of exclusive access: Logic grants by
 * setting Started, WaitAccess in the requester sees that, and Dispose sets Complete.
 */
#include "game/gameplay/gameplay_task.h"

#include "engine/core/errors.h"
#include "game/board/level_events.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/level_gameplay.h"

namespace KMatchThree::inline Core {

void LevelGameplayTask::OnCreate() {
    if (const auto home = Context())
        events = home->GetArgument<LevelEvents>();
}

std::shared_ptr<Field> LevelGameplayTask::RequireField() const {
    auto board = field.lock();
    if (!board)
        throw NullReferenceError("field");
    return board;
}

std::shared_ptr<LiveContext> LevelGameplayTask::Context() const {
    const auto owner = Gameplay();
    return owner ? owner->Context() : nullptr;
}

Routine ExternalTask::Logic() {
    state = State::Started;
    // Dispose only changes the state, so a release is noticed at the next step.
    while (state != State::Complete)
        co_yield NextStep;
    state = State::None;
}

Routine ExternalTask::WaitAccess() {
    while (state != State::Started)
        co_yield NextStep;
}

} // namespace KMatchThree::inline Core
