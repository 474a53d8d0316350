#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Kovalt::inline Engine {

// Anchors its rectangle to the part of the screen that no notch hides. Its parent is taken to be as
// large as the canvas, and may slide away without the safe area holding anything back.
class SafeArea final : public Component {
public:
    // Those that are active and enabled.
    static std::vector<SafeArea*> All();

    // Takes on the present safe area. The frame sees to that.
    void FitScreen();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kovalt::inline Engine
