#pragma once

#include "game/scripts/level_script_node.h"

namespace KMatchThree::inline Core {

// Gives the level's moves a new count, as a level of several boards does for each board after the
// first, and passes the board on at once. The moves are the level space's own, so the count holds
// for whatever board the level plays next; a level without them keeps none.
class SetMovesNode final : public ActionNode {
public:
    // "count" after the node's own entries.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = 15;

protected:
    Routine Logic(Values args) override;
};

} // namespace KMatchThree::inline Core
