#pragma once

#include "base/utilities/easing.h"
#include "base/utilities/ranges.h"
#include "engine/animation/animation_curve.h"
#include "engine/math/vector.h"
#include "game/presentation/effect_body.h"

#include <functional>
#include <string_view>

namespace KMatchThree::inline Core {

// How the body it sits on flies: the speed, the sideways bend of its path, the easing of its
// progress, its scale over the way and whether it turns to face where it goes. Each range gives
// one draw per flight.
class TransitionEffectInfo final : public BaseBehaviour {
public:
    static void Describe(FieldTable<TransitionEffectInfo>& table);

    // Units a second.
    FloatRange speed{1};
    FloatRange offsetDistace;
    // Degrees counter-clockwise from the x axis.
    FloatRange offsetAngle;
    EasingFunctions::Easing easing = EasingFunctions::Easing::Linear;
    // Over the eased progress.
    AnimationCurve scale = AnimationCurve::Linear(1, 1);
    bool rotate = false;
};

// Flies a body from where it was emitted to a point, along a path that leaves towards a drawn side
// and straightens as it goes, at a drawn speed on the space's clock. On arrival the body plays its
// sound and clip "Hit", and then the emitter hears of it.
class TransitionEffectLogicProvider final : public IEffectLogicProvider {
public:
    static constexpr std::string_view hitClip = "Hit";

    struct Callback final : IEffectCallback {
        // Once, before the flight, to dress the body.
        std::function<void(EffectBody&)> setupBody;
        // After the arrival clip.
        std::function<void()> onComplete;
        // In the space's coordinates.
        Vector2 destinationPoint;
        // The pages wait while the flight lasts, however it ends.
        bool holdPages = false;
        // It goes on by the real frame time while the space's clock is slowed or stopped, so that
        // a pause which waits for the pages cannot freeze a flight that holds them.
        bool atLeastRealTime = false;
    };

    // A body whose root has the info.
    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Flying(Callback record, std::shared_ptr<Effect> effect);
};

} // namespace KMatchThree::inline Core
