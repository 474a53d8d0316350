#include "game/scripts/emit_bombs_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

namespace KMatchThree::inline Core {

Routine EmitBombsNode::Logic(Values args) {
    args.clear();
    co_return;
}

void EmitBombsNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("count", count);
    writer.Write("tag", slotTag);
    writer.Write("bombs", bombIDs);
}

void EmitBombsNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("count", count);
    reader.Read("tag", slotTag);
    if (reader.FindEntry("bombs"))
        bombIDs = reader.ReadCollection<std::string>("bombs").ToList();
}

} // namespace KMatchThree::inline Core
