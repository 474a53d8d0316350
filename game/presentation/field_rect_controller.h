#pragma once

#include "engine/scene/handle.h"
#include "framework/routines/coroutine_core.h"
#include "framework/spaces/game_entity.h"

namespace Kovalt::inline UI {

class RectTransformLerp;

} // namespace Kovalt::inline UI

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Moves the board's areas of the interface between their two layouts: the plain one, and the one
// that leaves room beside the board while anything registered as a message is shown. Pages wait
// while the areas move.
class FieldRectController final : public GameEntity {
public:
    // The behaviour ID of the areas that frame the board.
    static constexpr std::string_view fieldRect = "FieldRect";
    // Layouts per second of real time, whatever the board's speed.
    static constexpr float speed = 3;

    void OnAddToSpace(Space& space) override;

    // Only a change of the set of messages starts a move. A message is known by its address alone.
    void SetMessageState(const void* message, bool state);
    // Also while the move still waits for the pages.
    bool IsAnimating() const { return animation.IsRunning(); }
    void Refresh();
    std::vector<Handle<RectTransformLerp>> GetRects() const;

    float CurrentRectTime() const { return currentRectTime; }

private:
    Routine Transition();

    // The areas start in the layout with room for a message, and so move to the plain one first.
    float currentRectTime = 1;
    std::vector<const void*> messages;
    RunningRoutine animation;
};

} // namespace KMatchThree::inline Core
