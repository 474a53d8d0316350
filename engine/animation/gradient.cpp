/*
 * Reads and evaluates a colour whose opacity has keys of its own. Colours and alphas are two
 * separate tracks that are looked up at the same time, and Evaluate puts the alpha of the second
 * into the colour of the first.
 */
#include "engine/animation/gradient.h"

#include "engine/scene/field_codec.h"

namespace Kovalt::inline Engine {

static EnumNameList<GradientMode> EnumNames(GradientMode) {
    return {{"blend", GradientMode::Blend}, {"fixed", GradientMode::Fixed}};
}

Gradient Gradient::Read(const DataNode& node) {
    Gradient gradient;
    const DataNode* colorKeys = &node;
    const DataNode* alphaKeys = nullptr;
    // A map with neither of these names is itself a map of keys, such as {0: a, 1: b}, and is read
    // as whole colours.
    if (node.IsMap() && (node.Find("color") || node.Find("alpha"))) {
        node.AllowKeys({"color", "alpha", "mode"});
        colorKeys = node.Find("color");
        alphaKeys = node.Find("alpha");
        if (const DataNode* const mode = node.Find("mode"))
            gradient.mode = ReadValue<GradientMode>(*mode);
    }

    if (colorKeys)
        gradient.colors = {*colorKeys, [](const DataNode& key) { return ReadValue<Color>(key); }};
    // Alpha keys of their own win. Otherwise the same nodes are read again for their alpha, with
    // the same times and eases. If only alpha is given, the colours stay white.
    if (alphaKeys)
        gradient.alphas = AnimationCurve::Read(*alphaKeys);
    else if (colorKeys)
        gradient.alphas = {*colorKeys, [](const DataNode& key) { return ReadValue<Color>(key).a; }};
    return gradient;
}

void Gradient::SetColorKeys(std::vector<Keyframe<Color>> keys) {
    // White is used only if no key is left.
    colors = Keyframes<Color>(std::move(keys), Color::white);
}

void Gradient::SetAlphaKeys(std::vector<Keyframe<float>> keys) {
    alphas = AnimationCurve(std::move(keys), 1);
}

Color Gradient::Evaluate(float time) const {
    const bool isFixed = mode == GradientMode::Fixed;
    const auto [from, to, fraction] = colors.SpanAt(time);
    Color color = isFixed ? from : Color::Lerp(from, to, fraction);
    // Replaces the alpha that came with the colour keys. In fixed mode both tracks take the key
    // last reached and ignore the fraction.
    color.a = isFixed ? alphas.SpanAt(time).from : alphas.Evaluate(time);
    return color;
}

} // namespace Kovalt::inline Engine
