#pragma once

#include "framework/launch/launch.h"
#include "game/game_module.h"

namespace KMatchThree::Meta {

// Loads the settings before the first launch step, and opens the game after the last.
class Launcher final : public OnLaunchModifier {
public:
    static void Register();

    // The reference value "IsLaunched": 1 once the launch is through, else 0.
    static int IsLaunched();

    void BeforeSceneLoaded() override {}
    Routine PreLoad() override;
    Routine PostLoad() override;
};

} // namespace KMatchThree::Meta
