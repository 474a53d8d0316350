/*
 * Stores and restores a level's board record and tells which cells belong to it. Writing filters
 * the slots by cell, while reading makes no such check and ends by initialising the layers against
 * the finished level.
 */
#include "game/board/level.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/storage/object_list.h"
#include "game/board/content_info.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"

#include <unordered_set>

namespace KMatchThree::inline Core {

bool Level::Contains(int2 coordinate) const {
    return !size.IsNull() && !coordinate.IsNull() && Area().Contains(coordinate);
}

void Level::Serialize(Writer& writer) const {
    std::unordered_set<int2> taken;
    std::vector<std::shared_ptr<SlotInfo>> stored;
    // The area is tested first, so a slot outside never claims a cell. Of two slots at (2, 3), the
    // second fails to insert and is left out of the file, though it stays in the level's own list.
    for (const auto& slot : slots)
        if (Contains(slot->coordinate) && taken.insert(slot->coordinate).second)
            stored.push_back(slot);

    writer.Write("size", size);
    writer.Write("gamePlay", gamePlay);
    writer.Write("physic", physic);
    writer.Write("seed", randomSeed);
    writer.Write("layers", layers);
    writer.Write("slots", stored);
    writer.Write("extensions", extensions);
}

void Level::Deserialize(const Reader& reader) {
    reader.Read("size", size);
    reader.Read("gamePlay", gamePlay);
    reader.Read("physic", physic);
    reader.Read("seed", randomSeed);
    // Slots have to be read before the layers are initialised below, whatever their order in the
    // file.
    slots = ReadObjects<SlotInfo>(reader, "slots");
    extensions = ReadObjects<ContentInfo>(reader, "extensions");
    layers = ReadObjects<SlotLayerBase>(reader, "layers");
    // The layers that select by cell look for the slots just read.
    for (const auto& layer : layers)
        layer->Initialize(*this);
}

} // namespace KMatchThree::inline Core
