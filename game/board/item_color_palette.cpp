/*
 * Stores the board's list of drawn colours and looks them up by index, for callers and for
 * repainting a body.
 */
#include "game/board/item_color_palette.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/colors/repaint.h"

namespace KMatchThree::inline Core {

const Type& ItemColorPalette::GetContentBaseType() const {
    return TypeOf<ItemColorPalette>();
}

// With four colours, 0 to 3 are found, while 4 and the -1 that LevelColorSettings::Convert gives
// for an unmapped colour both come out white.
Color ItemColorPalette::Get(int id) const {
    if (id < 0 || id >= static_cast<int>(colors.size()))
        return Color::white;
    return colors[id];
}

void ItemColorPalette::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    writer.Write("color", colors);
}

void ItemColorPalette::Deserialize(const Reader& reader) {
    LevelContent::Deserialize(reader);
    colors = reader.ReadCollection<Color>("color").ToList();
}

void ItemColorPaletteExtensions::Repaint(const SceneObject& body, const ItemColorPalette& palette,
                                         ItemColorInfo color) {
    RepaintExtensions::Repaint(body, palette.Get(color.ID));
}

} // namespace KMatchThree::inline Core
