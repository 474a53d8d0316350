#pragma once

#include "base/utilities/routine.h"
#include "engine/scene/component.h"

namespace Kovalt::inline Engine {

class CanvasGroup;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Widgets {

// Fades a panel's canvas group in or out over its duration of engine time. The panel takes
// pointers only once it has faded in, and none from the moment it has faded out.
class Fader final : public Component {
public:
    static void Describe(FieldTable<Fader>& table);

    void FadeIn();
    void FadeOut();
    Routine RunFadeIn() { return FadeTo(1); }
    Routine RunFadeOut() { return FadeTo(0); }

    // In seconds.
    float duration = 0.5f;

private:
    void Awake() override;

    Routine FadeTo(float target);

    Handle<CanvasGroup> group;
};

} // namespace Kovalt::inline Widgets
