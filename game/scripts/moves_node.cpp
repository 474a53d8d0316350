/*
 * Sets the move count of every LevelMovements in the node's context, then passes the board on and
 * ends without waiting.
 */
#include "game/scripts/moves_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "game/board/field.h"
#include "game/scripts/level_limitation.h"

namespace KMatchThree::inline Core {

Routine SetMovesNode::Logic(Values args) {
    // Without a context no count changes, but the board is still pushed.
    if (context)
        for (const auto& moves : context->GetAll<LevelMovements>())
            moves->SetMoves(count);
    Push(outputPort, WithField(FieldOf(args)));
    co_return;
}

void SetMovesNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("count", count);
}

void SetMovesNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("count", count);
}

} // namespace KMatchThree::inline Core
