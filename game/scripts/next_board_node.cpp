/*
 * Sets the move count for the next board, locks a life again and then passes the board on, with no
 * wait in between.
 */
#include "game/scripts/next_board_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/features/life_system.h"
#include "game/board/field.h"
#include "game/scripts/level_limitation.h"

namespace KMatchThree::inline Core {

Routine NextBoardNode::Logic(Values args) {
    if (context)
        for (const auto& moves : context->GetAll<LevelMovements>())
            moves->SetMoves(count);
    // The life system is optional: without it the node still pushes the board, with the moves
    // already set.
    if (const auto lives = Integration::Get<LifeSystem>())
        lives->LockLife();
    Push(outputPort, WithField(FieldOf(args)));
    co_return;
}

void NextBoardNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("count", count);
}

void NextBoardNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("count", count);
}

} // namespace KMatchThree::inline Core
