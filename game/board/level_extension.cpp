/*
 * Files board extensions and level script extensions under the same base kind, and turns a console
 * colour number into a colour from a fixed table of sixteen.
 */
#include "game/board/level_extension.h"

#include <array>

namespace KMatchThree::inline Core {
namespace {

// Black, the dark colours, the two greys, then the bright ones and white.
constexpr std::array<Color, 16> consoleColors{
    Color(0, 0, 0),          Color(0, 0, .5f),     Color(0, .5f, 0),
    Color(0, .5f, .5f),      Color(.5f, 0, 0),     Color(.5f, 0, .5f),
    Color(.5f, .46f, .008f), Color(.5f, .5f, .5f), Color(.25f, .25f, .25f),
    Color(0, 0, 1),          Color(0, 1, 0),       Color(0, 1, 1),
    Color(1, 0, 0),          Color(1, 0, 1),       Color(1, 235 / 255.f, 4 / 255.f),
    Color(1, 1, 1),
};

} // namespace

const Type& LevelExtension::GetContentBaseType() const {
    return TypeOf<LevelExtension>();
}

// The class does not derive from LevelExtension, so this result is a filing key and not a type to
// cast to.
const Type& LevelScriptExtension::GetContentBaseType() const {
    return TypeOf<LevelExtension>();
}

Color SlotTagAttribute::GetColor(int consoleColor) {
    // The array access below does not check its index: 15 gives white, the last entry, while -1
    // and 16 stop here.
    if (consoleColor < 0 || consoleColor >= static_cast<int>(consoleColors.size()))
        return Color::clear;
    return consoleColors[consoleColor];
}

} // namespace KMatchThree::inline Core
