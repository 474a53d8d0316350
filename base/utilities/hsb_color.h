#pragma once

#include "engine/math/color.h"

namespace Kovalt::inline Utilities {

// A colour as hue, saturation and brightness, each 0 to 1.
struct HSBColor {
    // A full turn from red through green and blue. It wraps, and is 0 for a grey.
    float hue = 0;
    float saturation = 0;
    float brightness = 0;
    float alpha = 0;

    HSBColor() = default;
    explicit HSBColor(Color color);

    Color ToColor() const;
};

} // namespace Kovalt::inline Utilities
