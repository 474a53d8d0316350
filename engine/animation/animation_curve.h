#pragma once

#include "engine/animation/keyframes.h"

namespace Kovalt::inline Engine {

// A number that changes over time.
class AnimationCurve : public Keyframes<float> {
public:
    using Keyframes::Keyframes;

    static AnimationCurve Constant(float value) { return AnimationCurve({}, value); }
    // From one value at time 0 to the other at time 1.
    static AnimationCurve Linear(float from, float to) {
        return AnimationCurve({{0, from}, {1, to}});
    }
    static AnimationCurve Read(const DataNode& keys) { return {keys, &DataNode::Float}; }

    float Evaluate(float time) const {
        const auto [from, to, fraction] = SpanAt(time);
        return from + (to - from) * fraction;
    }
};

} // namespace Kovalt::inline Engine
