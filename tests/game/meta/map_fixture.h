#pragma once

#include "framework/spaces/space.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map.h"
#include "game/meta/level_map_space.h"
#include "game/meta/level_progress.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace KMatchThree::MapTesting {

using namespace Meta;

// The game's classes with a small map of their own. On a square screen the view is 10 units wide
// and high. The map "Fruits" stacks Orchard (0 to 14, points at y 2, 6, 10; its body reaches below
// its origin), Meadow (14 to 24, points at 16, 18, 20, 22) and Meadow again (24 to 34, points at
// 26, 28, 30, 32); its world has one level more than points. "Tiny" is one Meadow of a world that
// has no levels, and "Broken" names a button body that is missing.
class MapFixture : public FrameworkTest {
protected:
    static constexpr std::string_view worldName = "Fruits";
    static constexpr int levelCount = 12;

    explicit MapFixture(int width = 1000, int height = 1000);

    // Launches on the scene, then lists the world's levels f1 to f12.
    void LaunchMap(std::string scene = {});
    // Presses a map button for that ID, and lets the pages settle.
    std::shared_ptr<LevelMapSpace> OpenMap(std::string id = "Fruits");
    void Settle(int frames = 20) { RunFrames(frames, 1.f / 30); }

    // The best score of the level of that order.
    void Score(int order, int score);
    void ScoreUpTo(int lastOrder, int score = 100);
    std::shared_ptr<LevelScriptOrdered> Level(int order) const;

    // The orders of the buttons in the space, in the order of their making.
    static std::vector<int> ButtonOrders(const Space& space);
    // Null when the level has no button in the space.
    static std::shared_ptr<LevelButton> ButtonOf(const Space& space, int order);
    static int StarsOf(const LevelButton& button);
    static bool ShowsPadlock(const LevelButton& button);
    static bool IsCurrent(const LevelButton& button);

    // Touches the world point through the space's camera, and lets go at once.
    void Tap(const LevelMapSpace& space, Vector2 world);

    std::shared_ptr<LevelWorld> world;
};

} // namespace KMatchThree::MapTesting
