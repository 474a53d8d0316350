#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <string_view>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Gives the standard buttons of the scene and its pages their actions, so that none of them needs
// code of its own: a button does what its behaviour ID "Bind.<key>" names. Also switches the
// processing panel, which covers the screen while the game is busy on the player's behalf.
class GameBinder final {
public:
    // After the behaviours of the scene are registered.
    static constexpr int launchOrder = -99;
    static constexpr std::string_view buttonIDFormat = "Bind.{0}";

    // The launch step.
    static void Launch() { Bind(); }
    // "Next", "Close" and "Restart" lead out of the level; "Pause" shows the page "Pause", and
    // "Settings" a new settings page in the drawer "Sidebar".
    static void Bind();
    // Adds the action to every registered button of the key, beside the actions it has. Buttons
    // registered later get nothing.
    static void BindButtons(std::string_view key, std::function<void()> onClick);
    static void SetVisisbleButtons(std::string_view key, bool visible);

    static bool Processing();
    // Shows the panel tagged "Processing" over its siblings, or hides it.
    static void SetProcessing(bool value);
};

} // namespace KMatchThree::inline Core
