#pragma once

#include "framework/behaviours/behaviour.h"

namespace KMatchThree::inline Core {

using namespace Kovalt;

// One star of a row of earned stars, on the level's end screen or a level's button: its clip
// "Award" shows it earned, and the clip's first pose shows it empty.
class LevelCompleteStar final : public Behaviour {
public:
    static constexpr std::string_view awardClip = "Award";

    static void Describe(FieldTable<LevelCompleteStar>& table);

    void Award();
    void No();

    // Which star of its row, from 1.
    int number = 1;
};

} // namespace KMatchThree::inline Core
