#pragma once

#include "engine/core/flags.h"
#include "framework/colors/repaint.h"

namespace Kovalt::inline Colors {

// Mixes the colour that it is given into the colour of a target, by the rule of its `type`.
class RepaintColor : public Repaint, public IRepaintSetColor {
public:
    // A blend outranks all other flags, and any of red, green and blue outranks part of HSB.
    enum class Type {
        // Each takes that part from the new colour, and leaves the rest.
        Alpha = 1,
        Red = 2,
        Green = 4,
        Blue = 8,
        Hue = 16,
        Saturate = 32,
        Brightness = 64,
        // Mid grey becomes the new colour, while black and white stay. Alpha is blended alike.
        Overlay = 128,
        // The same with the two colours exchanged.
        OverlayInverse = 256,
        // An overlay that loses its hue towards the darkest and the lightest originals.
        OverlayNatural = 512,

        RGB = Red | Green | Blue,
        RGBA = RGB | Alpha,
        HSB = Hue | Saturate | Brightness,
        HSBA = HSB | Alpha,
        Blending = Overlay | OverlayInverse | OverlayNatural,
    };

    static void Describe(FieldTable<RepaintColor>& table);

    // The target's colour; transparent black without a target.
    virtual Color GetColor() const = 0;

    // True for the blends, which would otherwise compound with every repainting.
    bool RememberOriginalColor() const;
    // The target's present colour, or for a blend the one that it had at the first call.
    Color GetOriginalColor() { return OriginalOf(GetColor(), rememberedColor); }
    Color TransformColor(Color color) { return TransformColor(GetOriginalColor(), color); }
    Color TransformColor(Color original, Color color) const;

    Type type = Type::RGB;

protected:
    // For a target with more colours than one, each of which needs a memory of its own.
    Color OriginalOf(Color present, std::optional<Color>& memory) const;

private:
    std::optional<Color> rememberedColor;
};

void EnableFlags(RepaintColor::Type);

} // namespace Kovalt::inline Colors
