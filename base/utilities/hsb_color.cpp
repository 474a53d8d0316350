#include "base/utilities/hsb_color.h"

#include "base/utilities/k_math.h"

namespace Kovalt::inline Utilities {
namespace {

// The colour wheel in sixths: red stands at 0, green at 2 and blue at 4.
constexpr float sectors = 6;

float SectorOf(Color color, float max, float chroma) {
    if (max == color.r)
        return (color.g - color.b) / chroma;
    if (max == color.g)
        return 2 + (color.b - color.r) / chroma;
    return 4 + (color.r - color.g) / chroma;
}

} // namespace

HSBColor::HSBColor(Color color)
    : brightness(KMath::Max(color.r, color.g, color.b)), alpha(color.a) {
    const float chroma = brightness - KMath::Min(color.r, color.g, color.b);
    if (brightness == 0 || chroma == 0)
        return;
    saturation = chroma / brightness;
    hue = KMath::Repeat(SectorOf(color, brightness, chroma) / sectors, 1.f);
}

Color HSBColor::ToColor() const {
    // A channel is full within one sector of its own place, and fades out over the next.
    const auto channel = [this](float place) {
        const float turned = KMath::Repeat(hue * sectors - place, sectors);
        const float distance = KMath::Min(turned, sectors - turned);
        return brightness * (1 - saturation * KMath::Clamp01(distance - 1));
    };
    return {channel(0), channel(2), channel(4), alpha};
}

} // namespace Kovalt::inline Utilities
