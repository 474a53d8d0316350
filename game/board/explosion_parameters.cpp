/*
 * Saves and loads the two numbers of an explosion under matching keys, so both methods must change
 * together when a key does.
 */
#include "game/board/explosion_parameters.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

namespace KMatchThree::inline Core {

void ExplosionParameters::Serialize(Writer& writer) const {
    writer.Write("radius", radius);
    writer.Write("force", force);
}

void ExplosionParameters::Deserialize(const Reader& reader) {
    reader.Read("radius", radius);
    reader.Read("force", force);
}

} // namespace KMatchThree::inline Core
