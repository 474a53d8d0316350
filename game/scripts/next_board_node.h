#pragma once

#include "game/scripts/level_script_node.h"

namespace KMatchThree::inline Core {

// Readies a level of several boards for its next board, once the board before has reached its
// goals, and passes that board on at once. The moves are the level space's, so they take the next
// board's count; and the life that the win of the board before gave back is locked again, so the
// level still costs a life when its next board is lost or left.
class NextBoardNode final : public ActionNode {
public:
    // "count" after the node's own entries.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The next board's moves.
    int count = 15;

protected:
    Routine Logic(Values args) override;
};

} // namespace KMatchThree::inline Core
