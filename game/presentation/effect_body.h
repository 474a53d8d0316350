#pragma once

#include "base/utilities/routine.h"
#include "engine/scene/method_call.h"
#include "framework/spaces/space_object.h"
#include "game/presentation/effect.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// A strategy that gives effect bodies of a certain make-up their behaviour. It holds nothing of its
// own: whatever one effect needs lives in the routine that Logic makes for it, so one instance
// serves every effect at once.
class IEffectLogicProvider {
public:
    virtual ~IEffectLogicProvider() = default;

    // Decided from the body's components alone, once for each body instance.
    virtual bool IsSuitable(const EffectBody& effectBody) const = 0;
    // The work for one effect. The context is the effect's own, on the board that of the board.
    virtual Routine Logic(std::shared_ptr<LiveContext> context,
                          std::shared_ptr<const EffectCallbacks> callbacks,
                          std::shared_ptr<Effect> effect) const = 0;
};

// The root component of every effect body. It keeps the providers that serve its instance, chosen
// when the instance is made; a body that comes back from the pool is the same instance, so it
// keeps them.
class EffectBody final : public SpaceObject, public IReserved {
public:
    // One of every registered provider class, in the order of registration, made on first use.
    static const std::vector<std::shared_ptr<const IEffectLogicProvider>>& AllLogicProviders();

    const std::vector<std::shared_ptr<const IEffectLogicProvider>>& GetLogicProviders() const;
    // A pooled body keeps everything it has.
    void Rollout() override {}

private:
    void Awake() override { std::ignore = GetLogicProviders(); }

    mutable std::vector<std::shared_ptr<const IEffectLogicProvider>> logicProviders;
    mutable bool providersChosen = false;
};

// Lets the clips of an animated body call out at their events: to hooks authored with the body,
// and to the device's vibration.
class AnimationEvent final : public BaseBehaviour {
public:
    static void Describe(FieldTable<AnimationEvent>& table);

    // Sends the calls of that hook; an index outside the list does nothing.
    void EmitAnimationEvent(int index) const;
    void Vibrate(float power) const;

    std::vector<UIEvent<>> emit;
};

} // namespace KMatchThree::inline Core
