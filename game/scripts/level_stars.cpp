/*
 * Turns a score into a number of stars and stores the three thresholds under the keys 1 to 3.
 */
#include "game/scripts/level_stars.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

namespace KMatchThree::inline Core {

std::int32_t LevelStars::GetValue(int star) const {
    switch (star) {
    case 1: return First;
    case 2: return Second;
    case 3: return Third;
    default: return 0;
    }
}

int LevelStars::GetCount(std::int32_t score) const {
    // The third threshold is tested first and decides alone: with 50, 100 and 200, a score of 150
    // gives 2 and 200 gives 3.
    if (score >= Third)
        return 3;
    if (score >= Second)
        return 2;
    return score >= First ? 1 : 0;
}

void LevelStars::Serialize(Writer& writer) const {
    writer.Write("1", First);
    writer.Write("2", Second);
    writer.Write("3", Third);
}

void LevelStars::Deserialize(const Reader& reader) {
    reader.Read("1", First);
    reader.Read("2", Second);
    reader.Read("3", Third);
}

} // namespace KMatchThree::inline Core
