#pragma once

#include "engine/ui/press.h"

#include <map>

namespace Kovalt::inline Engine {

struct ButtonState;

// Turns the mouse and the touches of a frame into events for the UI.
class PointerRouter {
public:
    static PointerRouter& Instance();

    // Whether the mouse, or a finger, is over a graphic that takes pointers. From the frame of its
    // down to that of its up, the answer is the one from before the frame's events, so a tap that
    // closes a panel does not also reach what lay behind it. An unknown finger is over nothing.
    bool IsOverUI(int pointerId = PointerEvent::mouseId) const;

    void RouteFrame();

private:
    void Route(int pointerId, Vector2 position, const ButtonState& button);

    std::vector<Press> presses;
    // The pointers of this frame that are down, or have just been lifted.
    std::map<int, bool> overUI;
};

} // namespace Kovalt::inline Engine
