#pragma once

#include "engine/math/color.h"
#include "engine/reflection/type.h"
#include "game/board/level_content.h"

namespace KMatchThree::inline Core {

// The base of the board-wide contents that a level record lists, such as goals, gravitation and
// walls. They live on the board and lie in no slot.
class LevelExtension : public LevelContent {
public:
    const Type& GetContentBaseType() const override;
    // Whether a level carries one of its kind. Editors ask; the game does not.
    virtual bool IsUnique() const { return true; }
};

// The base of the contents that a level script lists, such as move limits and booster sets. They
// live in the level's space, and the catalogue files them with the board's extensions.
class LevelScriptExtension : public LevelContent {
public:
    const Type& GetContentBaseType() const override;
    virtual bool IsUnique() const { return true; }
};

// Gives a content class the colours of its tag in editors: a symbol and a background, each given
// as a console colour number, and its place among the tagged classes.
struct SlotTagAttribute : Attribute {
    // A number outside 0 to 15 gives transparent black.
    static Color GetColor(int consoleColor);

    SlotTagAttribute(int color, int background, int priority = 0)
        : priority(priority), color(GetColor(color)), background(GetColor(background)) {}

    Color GetSymbolColor() const { return color; }
    Color GetBackgroundColor() const { return background; }

    int priority;
    Color color;
    Color background;
};

} // namespace KMatchThree::inline Core
