#pragma once

#include <string>

namespace KMatchThree::Meta {

// What a level shows behind its board: the body of a map location, and how far below the
// camera's centre that body's origin stands. The map fills it for the level of each button.
struct LevelBackgroundInfo {
    LevelBackgroundInfo() = default;
    LevelBackgroundInfo(std::string name, float offset) : name(std::move(name)), offset(offset) {}

    std::string name;
    float offset = 0;
};

} // namespace KMatchThree::Meta
