#pragma once

#include "game/game_module.h"
#include "tests/support/framework_test.h"

namespace KMatchThree {

// The whole game with its shipped data, on a headless phone.
class GameTest : public FrameworkTest {
protected:
    explicit GameTest(HeadlessOptions options = {});

    // Starts it as main does, and runs frames until the launch is through.
    void LaunchGame();
    void Restart() override;

    // Touches the screen where the object stands, and lets go a moment later.
    void Tap(const SceneObject& object);
};

} // namespace KMatchThree
