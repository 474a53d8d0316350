#pragma once

#include "game/scripts/level_script_node.h"

#include <string>
#include <vector>

namespace KMatchThree::inline Core {

// Turns random plain chips of the board into bombs of a listed kind, one after the other, while
// it holds the turn loop, and then lets the board match. A script hands the player bombs with it
// at a chosen moment, on every slot or only on those of a tag.
class EmitBombsNode final : public ActionNode {
public:
    // "count", "tag" and "bombs" after the node's own entries.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = 1;
    // When set, only slots whose tag modifier holds it are used.
    std::string slotTag;
    // Catalogue IDs of the bombs to choose from.
    std::vector<std::string> bombIDs;

protected:
    Routine Logic(Values args) override;
};

} // namespace KMatchThree::inline Core
