/*
 * Holds a script's flow until a board reaches a state, looking once a step and yielding in
 * between. Each Logic takes the board from its arguments, waits, and pushes it to the output port
 * if it still lives; a board that dies first ends the routine with nothing pushed.
 */
#include "game/scripts/wait_nodes.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"

namespace KMatchThree::inline Core {
namespace {

// A routine waits on a board only through a weak link, and asks after every step whether the
// board still lives: a level run may end, and kill its board, while a script still waits on it.

bool IsLevelComplete(const Field& field) {
    const auto gameplay = field.Gameplay();
    return gameplay && gameplay->IsLevelComplete();
}

bool IsWaitingTask(const Field& field) {
    const auto gameplay = field.Gameplay();
    // The cast gives null for a null pointer too, so a loop without a current task does not count
    // as waiting.
    return gameplay && dynamic_cast<const WaitTask*>(gameplay->GetCurrentTask().get());
}

} // namespace

Routine WaitGoalsReachedNode::Logic(Values args) {
    const std::weak_ptr<Field> field = FieldOf(args);
    // Dropped before the first wait, so that nothing in the arguments keeps the board alive
    // meanwhile.
    args.clear();
    for (;;) {
        if (!Exists(field))
            co_return;
        if (IsLevelComplete(*field.lock()))
            break;
        co_yield NextStep;
    }
    Push(outputPort, WithField(field.lock()));
}

Routine WaitTaskNode::Wait(std::weak_ptr<Field> field) {
    while (Exists(field) && !IsWaitingTask(*field.lock()))
        co_yield NextStep;
}

Routine WaitTaskNode::Logic(Values args) {
    const std::weak_ptr<Field> field = FieldOf(args);
    args.clear();
    if (!Exists(field))
        co_return;
    co_yield Wait(field);
    // Wait also ends when the board dies, so its end alone does not prove that the task came.
    if (Exists(field))
        Push(outputPort, WithField(field.lock()));
}

Routine WaitTurnNode::Wait(int turns, std::weak_ptr<Field> field) {
    if (turns <= 0 || !Exists(field))
        co_return;
    // Declared before the subscription, whose callback writes to it, and so destroyed after it.
    // With 2 turns, the second success brings it to 0 and the next look ends the loop.
    int remaining = turns;
    const Subscription counting =
        field.lock()->Events()->onMoveSuccess.Subscribe([&remaining] { --remaining; });
    while (remaining > 0 && Exists(field))
        co_yield NextStep;
}

Routine WaitTurnNode::Logic(Values args) {
    const std::weak_ptr<Field> field = FieldOf(args);
    args.clear();
    if (!Exists(field))
        co_return;
    co_yield Wait(turnsCount, field);
    if (Exists(field))
        Push(outputPort, WithField(field.lock()));
}

void WaitTurnNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("count", turnsCount);
}

void WaitTurnNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("count", turnsCount);
}

} // namespace KMatchThree::inline Core
