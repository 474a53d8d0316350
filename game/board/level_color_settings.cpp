/*
 * Maps a level's logical colours to palette colours, by palette order, by a listed choice or by a
 * shuffle. The palette has to be set, usually by Deserialize, before Initialize fills the
 * dictionary; Convert and GetRandomColorID then only read it. The dictionary is not stored, so it
 * is built anew after each load.
 */
#include "game/board/level_color_settings.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "base/utilities/shuffle.h"
#include "game/board/item_color.h"
#include "game/board/item_color_palette.h"

#include <algorithm>
#include <numeric>

namespace KMatchThree::inline Core {

int LevelColorSettings::Convert(int logicalID) const {
    const auto found = dictionary.find(logicalID);
    return found == dictionary.end() ? -1 : found->second;
}

int LevelColorSettings::GetRandomColorID(KRandom& random) const {
    std::vector<int> colors;
    // The map is walked in its order and cut at Count; if fewer colours are mapped, all of them
    // take part.
    for (const auto& [logical, palette] : dictionary)
        if (static_cast<int>(colors.size()) < Count())
            colors.push_back(palette);
    return GetRandom(colors, &random);
}

// Without a palette the limit is 0, so Initialize maps nothing. A palette of 12 colours gives 10,
// the number of logical IDs.
int LevelColorSettings::PaletteLimit() const {
    const int colors = colorPalette ? static_cast<int>(colorPalette->colors.size()) : 0;
    return std::min(colors, static_cast<int>(ItemColorInfo::IDs.size()));
}

void LevelColorSettings::Serialize(Writer& writer) const {
    if (colorPalette)
        writer.Write("palette", colorPalette->ID());
}

void LevelColorSettings::Deserialize(const Reader& reader) {
    std::string id;
    // A missing or empty name leaves the present palette in place.
    if (reader.Read("palette", id) && !id.empty())
        colorPalette = LevelContent::GetItem<ItemColorPalette>(id);
}

void FixedSizeColorSettings::Initialize() {
    // The count itself is lowered, so Count() agrees with the map: 6 wanted from a palette of 4
    // becomes 4.
    count = std::min(count, PaletteLimit());
    dictionary.clear();
    for (int logical = 0; logical < count; ++logical)
        dictionary[logical] = logical;
}

void FixedSizeColorSettings::Serialize(Writer& writer) const {
    LevelColorSettings::Serialize(writer);
    writer.Write("count", count);
}

void FixedSizeColorSettings::Deserialize(const Reader& reader) {
    LevelColorSettings::Deserialize(reader);
    reader.Read("count", count);
}

void PresetColorSettings::Initialize() {
    // Only the mapping is limited here; the list, and so Count(), keeps its length. A list of 5,
    // 2, 7 maps 0 to 5, 1 to 2 and 2 to 7.
    const int mapped = std::min(Count(), PaletteLimit());
    dictionary.clear();
    for (int logical = 0; logical < mapped; ++logical)
        dictionary[logical] = colorIDs[logical];
}

void PresetColorSettings::Serialize(Writer& writer) const {
    LevelColorSettings::Serialize(writer);
    writer.Write("IDs", colorIDs);
}

void PresetColorSettings::Deserialize(const Reader& reader) {
    LevelColorSettings::Deserialize(reader);
    colorIDs = reader.ReadCollection<int>("IDs").ToList();
}

void RandomColorSettings::Initialize() {
    // Limiting the count first keeps the index into the shuffled list below in range.
    count = std::min(count, PaletteLimit());
    // A child of the main generator, so the choice follows no level's seed.
    KRandom random = KRandom::Main().NewRandom();
    // All the usable palette indices are shuffled and the first ones taken, so no colour comes
    // twice. With a count of 3, a shuffle of 4, 0, 5, 2, 1, 3 maps 0 to 4, 1 to 0 and 2 to 5.
    std::vector<int> ids(PaletteLimit());
    std::iota(ids.begin(), ids.end(), 0);
    const std::vector<int> shuffled = Shuffle(ids, &random).ToList();
    dictionary.clear();
    for (int logical = 0; logical < count; ++logical)
        dictionary[logical] = shuffled[logical];
}

} // namespace KMatchThree::inline Core
