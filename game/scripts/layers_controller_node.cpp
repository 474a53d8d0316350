#include "game/scripts/layers_controller_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/storage/object_list.h"

namespace KMatchThree::inline Core {

Routine LayersControllerNode::Logic(Values args) {
    args.clear();
    co_return;
}

void LayersControllerNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("layers", layers);
}

void LayersControllerNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    if (reader.FindEntry("layers"))
        layers = ReadObjects<LayerAction>(reader, "layers");
}

void LayersControllerNode::LayerAction::Serialize(Writer& writer) const {
    writer.Write("ID", layerID);
    writer.Write("state", state);
}

void LayersControllerNode::LayerAction::Deserialize(const Reader& reader) {
    reader.Read("ID", layerID);
    reader.Read("state", state);
}

} // namespace KMatchThree::inline Core
