#pragma once

#include "base/utilities/ranges.h"
#include "engine/math/vector.h"
#include "game/presentation/effect_callback.h"

namespace KMatchThree::inline Core {

using namespace Kovalt;

// The motion of one flying node: where it goes next on its way to a target that may move. It keeps
// the state of a single flight, so every effect gets a new one. It runs on the engine's frame time,
// not on the space's clock.
class NodeEffectInterpolator : public IEffectCallback {
public:
    // Told once, before the first move.
    virtual void SetInitialPosition(Vector2 position) = 0;
    // Once a step, before the next position is asked for.
    virtual void OnFrame() {}
    virtual Vector2 GetNextPosition(Vector2 current, Vector2 target) = 0;
};

// Straight at the target, with a speed that grows by its acceleration within its range. A step
// that would reach or pass the target lands on it exactly.
class NodeEffectLinearInterpolator final : public NodeEffectInterpolator {
public:
    NodeEffectLinearInterpolator(FloatRange speedRange, float acceleration);

    void SetInitialPosition(Vector2 /*position*/) override {}
    void OnFrame() override;
    Vector2 GetNextPosition(Vector2 current, Vector2 target) override;

    // Units a second.
    FloatRange speedRange;
    float speed = 0;
    // Units a second per second.
    float acceleration = 0;
};

// A flight of fixed duration along a curve from the start to wherever the target is now, bent by
// the offset: most, a quarter of it, half way. The bend is fixed in the space's coordinates and
// does not turn with the direction of travel.
class NodeEffectCurveInterpolator final : public NodeEffectInterpolator {
public:
    // The offset is (offset, 0) turned counter-clockwise by the angle in degrees.
    NodeEffectCurveInterpolator(float duration, float offset, float angle);

    void SetInitialPosition(Vector2 position) override { initialPosition = position; }
    void OnFrame() override;
    // The current position plays no part: the curve always ends on the target's current place.
    Vector2 GetNextPosition(Vector2 current, Vector2 target) override;

    // From 1 at the start down to 0 at arrival.
    float time = 1;
    // Seconds.
    float duration = 0;
    Vector2 offset;
    Vector2 initialPosition;
};

// Whether the flight counts as arrived: closer than 0.00001 units.
bool NodeReached(Vector2 position, Vector2 target);

} // namespace KMatchThree::inline Core
