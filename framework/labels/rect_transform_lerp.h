#pragma once

#include "engine/animation/easing.h"
#include "framework/behaviours/behaviour.h"

namespace Kovalt::inline UI {

// Places its rectangle between two others. All three must have the same parent.
class RectTransformLerp final : public UIBehaviour {
public:
    static void Describe(FieldTable<RectTransformLerp>& table);

    // From 0 at the start to 1 at the end. A new time takes effect at once while the component is
    // enabled, or else when it is enabled or an animation has changed it.
    float Time() const { return time; }
    void SetTime(float value);

    Handle<RectTransform> rectStart;
    Handle<RectTransform> rectEnd;
    EasingFunctions::Easing easing = EasingFunctions::Easing::Linear;

private:
    void OnEnable() override { Place(); }
    void OnAnimated() override { Place(); }
    void Place();

    float time = 0;
};

} // namespace Kovalt::inline UI
