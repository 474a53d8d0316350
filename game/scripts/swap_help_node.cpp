#include "game/scripts/swap_help_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

namespace KMatchThree::inline Core {

Routine MatchThreeSwapHelpNode::Logic(Values args) {
    args.clear();
    co_return;
}

void MatchThreeSwapHelpNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("handName", handName);
    writer.Write("layerID", layerID);
}

void MatchThreeSwapHelpNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("handName", handName);
    reader.Read("layerID", layerID);
}

} // namespace KMatchThree::inline Core
