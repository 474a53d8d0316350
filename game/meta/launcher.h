#pragma once

#include "framework/launch/launch.h"
#include "game/game_module.h"

#include <memory>
#include <string_view>

namespace KMatchThree::inline Core {
class LevelScriptBase;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Meta {

// Loads the settings before the first launch step, and opens the game after the last.
class Launcher final : public OnLaunchModifier {
public:
    // The preferences in which a test tool names the level it wants played: its ID, and the
    // folder of its file.
    static constexpr std::string_view testScriptID = "TestScript_ID";
    static constexpr std::string_view testScriptType = "TestScript_Type";

    static void Register();

    // The level that a test tool has asked for, read once: both preferences are taken away. Null
    // without both, or when either would lead the path out of its folder, or without the file.
    // The level is shown over the first location body that the assets hold.
    static std::shared_ptr<LevelScriptBase> GetTestScript();
    // A test tool may call it with its level; the game does nothing with it.
    static void TestScript(const std::shared_ptr<LevelScriptBase>& /*script*/) {}

    // The reference value "IsLaunched": 1 once the launch is through, else 0.
    static int IsLaunched();

    void BeforeSceneLoaded() override {}
    Routine PreLoad() override;
    Routine PostLoad() override;
};

} // namespace KMatchThree::Meta
