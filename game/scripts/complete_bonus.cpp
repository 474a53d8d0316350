/*
 * Holds what the completion bonuses share: the units still to be had from the level's limitations,
 * and a feedback text that is saved and localized.
 */
#include "game/scripts/complete_bonus.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/spaces/space.h"
#include "game/scripts/level_limitation.h"

#include <algorithm>

namespace KMatchThree::inline Core {

const Type& CompleteBonus::GetContentBaseType() const {
    return TypeOf<CompleteBonus>();
}

int CompleteBonus::GetBonusUnits(int max) const {
    // The largest answer wins, not the sum: limitations that give 3 and 5 for a `max` of 8 make 5.
    // Starting at 0 covers a bonus outside a space as well.
    int units = 0;
    const auto space = GetSpace();
    if (const auto home = space ? space->GetContext() : nullptr)
        for (const auto& limitation : home->GetAll<LevelLimitation>())
            units = std::max(units, limitation->GetUnits(max));
    return units;
}

std::vector<std::string> CompleteBonus::GetLocalizationKeys() const {
    return feedback.GetLocalizationKeys();
}

void CompleteBonus::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    writer.Write("feedback", feedback);
}

void CompleteBonus::Deserialize(const Reader& reader) {
    LevelContent::Deserialize(reader);
    reader.Read("feedback", feedback);
}

} // namespace KMatchThree::inline Core
