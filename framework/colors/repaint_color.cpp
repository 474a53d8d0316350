/*
 * Computes the colour that a repaint writes, from the original, the new colour and the flags in
 * `type`. The rules are tried in a fixed order: blends, the whole of HSB, single RGB channels,
 * then parts of HSB. Blends work from a remembered original, the other rules from the present
 * colour.
 */
#include "framework/colors/repaint_color.h"

#include "base/utilities/color_extensions.h"
#include "base/utilities/extensions_other.h"
#include "base/utilities/hsb_color.h"
#include "engine/scene/field_table.h"

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Colors {
namespace {

using enum RepaintColor::Type;

// The base picks the branch for each channel. With .6 on top, a base of .25 gives 2 * .6 * .25 =
// .3, and a base of .75 gives 1 - 2 * .4 * .25 = .8.
Color Overlaid(Color base, Color top) {
    const auto blend = [](float under, float over) {
        return under < .5f ? 2 * over * under : 1 - 2 * (1 - over) * (1 - under);
    };
    return {blend(base.r, top.r), blend(base.g, top.g), blend(base.b, top.b), blend(base.a, top.a)};
}

Color NaturallyOverlaid(Color base, Color top) {
    const Color overlaid = Overlaid(base, top);
    // This is 1 when the brightest channel of the base is .5, and falls to 0 at black and at full
    // brightness; .75 gives .5.
    const float strength = 1 - 2 * std::abs(std::max({base.r, base.g, base.b}) - .5f);
    const float grey = std::max({overlaid.r, overlaid.g, overlaid.b});
    // Channels move up towards the brightest one, which stays. At strength .5, the channels .8,
    // .4, .4 become .8, .6, .6.
    const auto toward = [&](float channel) { return grey - strength * (grey - channel); };
    return {toward(overlaid.r), toward(overlaid.g), toward(overlaid.b), overlaid.a};
}

} // namespace

static EnumNameList<RepaintColor::Type> EnumNames(RepaintColor::Type) {
    return {{"alpha", Alpha},
            {"red", Red},
            {"green", Green},
            {"blue", Blue},
            {"hue", Hue},
            {"saturation", Saturate},
            {"brightness", Brightness},
            {"overlay", Overlay},
            {"inverse overlay", OverlayInverse},
            {"natural overlay", OverlayNatural},
            {"rgb", RGB},
            {"rgba", RGBA}};
}

void RepaintColor::Describe(FieldTable<RepaintColor>& table) {
    table.Field("type", &RepaintColor::type);
}

bool RepaintColor::RememberOriginalColor() const {
    return OverlapFlag(type, Blending);
}

Color RepaintColor::TransformColor(Color original, Color color) const {
    // A blend returns at once, so the channel flags, Alpha among them, have no effect beside it.
    if (OverlapFlag(type, Overlay))
        return Overlaid(original, color);
    if (OverlapFlag(type, OverlayInverse))
        return Overlaid(color, original);
    if (OverlapFlag(type, OverlayNatural))
        return NaturallyOverlaid(original, color);

    const auto pick = [this](Type flag, float kept, float taken) {
        return OverlapFlag(type, flag) ? taken : kept;
    };
    const float alpha = pick(Alpha, original.a, color.a);
    // With all three parts taken, nothing of the original but perhaps its alpha is left, and no
    // conversion is needed. This precedes the RGB test, so Red with the whole of HSB still takes
    // the full colour.
    if ((type & HSB) == HSB)
        return Transparent(color, alpha);
    // Green with Hue ends here and takes green alone. Alpha by itself does too: red, green and
    // blue are kept.
    if (OverlapFlag(type, RGB) || !OverlapFlag(type, HSB))
        return {pick(Red, original.r, color.r), pick(Green, original.g, color.g),
                pick(Blue, original.b, color.b), alpha};

    // Only one or two of the HSB parts can be set by now. Hue alone keeps the saturation and
    // brightness of the original.
    const HSBColor taken(color);
    HSBColor mixed(original);
    mixed.hue = pick(Hue, mixed.hue, taken.hue);
    mixed.saturation = pick(Saturate, mixed.saturation, taken.saturation);
    mixed.brightness = pick(Brightness, mixed.brightness, taken.brightness);
    return Transparent(mixed.ToColor(), alpha);
}

Color RepaintColor::OriginalOf(Color present, std::optional<Color>& memory) const {
    if (!RememberOriginalColor())
        return present;
    // The memory is filled once and not cleared here, so later changes to the target do not alter
    // the original of a blend.
    if (!memory)
        memory = present;
    return *memory;
}

} // namespace Kovalt::inline Colors
