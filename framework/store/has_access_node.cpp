/*
 * Asks StoreData afresh on each call and keeps no answer, so a key gained since the last call
 * counts.
 */
#include "framework/store/has_access_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/store/store_data.h"

namespace Kovalt::inline Store {

std::any HasAccessNode::TryGetValue() {
    // An empty std::any is not the same as one holding false, which means the player lacks the
    // key.
    if (accessKey.empty())
        return {};
    return StoreData::Get()->HasAccess(accessKey);
}

void HasAccessNode::Serialize(Writer& writer) const {
    UserPathValueProvider::Serialize(writer);
    writer.Write("accessKey", accessKey);
}

void HasAccessNode::Deserialize(const Reader& reader) {
    UserPathValueProvider::Deserialize(reader);
    reader.Read("accessKey", accessKey);
}

} // namespace Kovalt::inline Store
