#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/math/color.h"

namespace Kovalt::inline Engine {

// Stored files hold these numbers.
enum class GradientMode {
    Blend = 0,
    // Each key holds until the next.
    Fixed = 1,
};

// A colour that changes over time, its opacity by keys of its own. Without keys it is opaque white.
class Gradient {
public:
    // Either keys of whole colours, or {color: keys, alpha: keys, mode: fixed} with any left out.
    static Gradient Read(const DataNode& node);

    // The alpha of these does not count.
    const std::vector<Keyframe<Color>>& ColorKeys() const { return colors.Keys(); }
    void SetColorKeys(std::vector<Keyframe<Color>> keys);
    const std::vector<Keyframe<float>>& AlphaKeys() const { return alphas.Keys(); }
    void SetAlphaKeys(std::vector<Keyframe<float>> keys);

    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

    GradientMode mode = GradientMode::Blend;

private:
    Keyframes<Color> colors{{}, Color::white};
    AnimationCurve alphas = AnimationCurve::Constant(1);
};

} // namespace Kovalt::inline Engine
