#pragma once

#include "game/presentation/effect_body.h"

#include <functional>
#include <memory>
#include <string_view>

namespace KMatchThree::inline Core {

class EffectTargetProvider;
class NodeEffectInterpolator;

// What the emitter hears when the effect has done its work, whether it reached its target or not.
struct CompleteCallback final : IEffectCallback {
    CompleteCallback() = default;
    explicit CompleteCallback(std::function<void()> onComplete)
        : onComplete(std::move(onComplete)) {}

    std::function<void()> onComplete;
};

// Marks the body of a flying node.
class NodeEffectTag final : public BaseBehaviour {};

// Flies a node body from where it was emitted to the target of the first target provider among
// its records, by the first interpolator (or at 5 units a second), calls the provider's arrival
// action and then the first completion record. Then it plays the body's "Destroying" clip and
// sound, and lasts until the longest of its trails has faded. A target that goes on the way ends
// the flight where it is, without the arrival.
class NodeEffect final : public IEffectLogicProvider {
public:
    static constexpr std::string_view destroyingClip = "Destroying";
    // The speed of a node that brings no motion of its own.
    static constexpr float defaultSpeed = 5;

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Flying(std::shared_ptr<const EffectCallbacks> callbacks,
                          std::shared_ptr<Effect> effect);
};

// The same flight, with its target, motion and both actions in one record. A node body is served
// by both providers: the records that the emitter gives decide which of them moves it.
class NodeEffectLogicProvider final : public IEffectLogicProvider {
public:
    // Every part must be set: the flight fails where it would use a missing one.
    struct Callback final : IEffectCallback {
        std::function<void()> onReachTarget;
        std::function<void()> onComplete;
        std::shared_ptr<EffectTargetProvider> targetProvider;
        std::shared_ptr<NodeEffectInterpolator> interpolator;
    };

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Flying(std::shared_ptr<const EffectCallbacks> callbacks,
                          std::shared_ptr<Effect> effect);
};

// What a flight reads from the bomb's kind of records: the first target provider, the action of
// the first completion record, and the first motion, else a straight one at the default speed.
// The target is null when there are no records or none of them is a target provider.
struct NodeFlight {
    std::shared_ptr<EffectTargetProvider> target;
    std::function<void()> onComplete;
    std::shared_ptr<NodeEffectInterpolator> interpolator;
};
NodeFlight FindNodeFlight(const std::shared_ptr<const EffectCallbacks>& callbacks);

// One step of a node's flight: the interpolator's next point toward the target's place now, handed
// to `move`, which gives back where the point really is. Without a target nothing moves.
enum class NodeStep { Moved, Arrived, Lost };
NodeStep StepNode(EffectTargetProvider& target, NodeEffectInterpolator& interpolator,
                  Vector2 current, const std::function<Vector2(Vector2)>& move);

} // namespace KMatchThree::inline Core
