/*
 * Gives back the color with its alpha replaced, not multiplied, by the argument.
 */
#pragma once

#include "engine/math/color.h"

namespace Kovalt::inline Extensions::inline ColorExtensions {

constexpr Color Transparent(Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

} // namespace Kovalt::inline Extensions::inline ColorExtensions
