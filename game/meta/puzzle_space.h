#pragma once

#include "engine/core/event.h"
#include "framework/spaces/space.h"

#include <functional>
#include <memory>
#include <string>

namespace KMatchThree::inline Core {
class LevelScriptBase;
class LevelScriptEvents;
class LevelScriptOrdered;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Meta {

using namespace Kovalt;

// The space in which one level is played; there is at most one. Its launch loads the level,
// puts the level's camera, pipeline and contents into its context and launches the script, and
// destroying it ends the board and everything on it. Restart, close and next level run on the
// global core because they destroy it, and one of them started while another runs ends at once.
//
// While a level space exists the map space is disabled, so that the map neither draws nor takes
// taps under the board; every way back to the map enables it again.
class PuzzleSpace final : public Space {
public:
    // The debug panel's group of the level space's actions.
    static constexpr std::string_view debugGroup = "Gameplay";

    // Starts the level. With lives, none left shows the no-life pop-up instead, and otherwise a
    // life is locked first.
    static void TryToStart(std::shared_ptr<LevelScriptBase> script);
    // Destroys every level space and creates one that launches the script.
    static void Start(std::shared_ptr<LevelScriptBase> script);
    static void Restart();
    static void Close();
    static void NextLevel();
    // The level of the running level's world whose order is one higher, or null.
    static std::shared_ptr<LevelScriptOrdered> GetNextLevel();
    // The reference value "HasNextLevel".
    static int HasNextLevel();
    // Asks before a locked life is lost, and tells the callback whether the player may leave.
    // Without a locked life the player may leave at once. Once asked, only the pop-up's accept
    // button lets the player go, even when the level has ended behind it meanwhile.
    static Routine LoseLifeWarrning(std::function<void(bool)> passCallback);

    // What Restart and Close run, for those who run them on the global core themselves. A
    // restart with no life left after the question leaves for the map and shows the no-life
    // pop-up there.
    static Routine Restarting();
    static Routine Closing();

    // Adds the pipeline and the script's contents, and gives the pages the world's accent.
    void OnLaunch(const std::shared_ptr<LevelScriptBase>& script);

    // Handed over by Start; the launch takes it.
    std::shared_ptr<LevelScriptBase> nextScript;
    std::shared_ptr<LevelScriptEvents> scriptEvents;

protected:
    // Starts Launch on the space's own core.
    Routine Complete() override;

private:
    Routine Launch();
    // The first time the level needs the player, the level's screen comes up.
    void OnPlayerAttention();
    Routine Attending();

    static Routine NextLevelLogic();
    // Closing once the player may leave: through pages "Field" and "Loading" to the map.
    static Routine LeavingToMap();
    // Where a level that cannot be played leaves the player.
    static Routine BackToMap();

    Subscription attentionWatch;
};

} // namespace KMatchThree::Meta
