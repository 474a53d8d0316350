#pragma once

#include "engine/math/color.h"
#include "game/board/item_color.h"
#include "game/board/level_content.h"

#include <vector>

namespace Kovalt::inline Engine {

class SceneObject;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

// The drawn colours of the board, which palette colour IDs index. A catalogue item without body.
class ItemColorPalette final : public LevelContent {
public:
    const Type& GetContentBaseType() const override;

    // White for an ID outside the list.
    Color Get(int id) const;

    // The entries of a level content, then the colours under "color".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<Color> colors;
};

namespace ItemColorPaletteExtensions {

// Repaints the body in the palette's colour of that ID, whatever the colour's type.
void Repaint(const SceneObject& body, const ItemColorPalette& palette, ItemColorInfo color);

} // namespace ItemColorPaletteExtensions

} // namespace KMatchThree::inline Core
