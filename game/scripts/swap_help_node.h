#pragma once

#include "game/scripts/level_script_node.h"

#include <string>

namespace KMatchThree::inline Core {

// Teaches a swap in the swap mode: while the lesson runs the player may touch only the slots of
// one layer, the chips of the lesson's match flash, no hint of the turn loop shows, and a hand
// moves between the two slots of the swap until the player's next good move.
class MatchThreeSwapHelpNode final : public ActionNode {
public:
    // "handName" and "layerID" after the node's own entries.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The interface body of the hand; none shows for an empty or unknown name.
    std::string handName;
    // The slot layer of the level that the player may touch during the lesson.
    std::string layerID;

protected:
    Routine Logic(Values args) override;
};

} // namespace KMatchThree::inline Core
