#pragma once

#include "engine/math/rect.h"
#include "engine/text/font.h"

#include <span>

namespace Kovalt::inline Engine {

// A picture of how far each texel's centre is from a shape's edge. Filtered and cut at one level,
// it gives that shape at any size; cut at a lower level, the shape with a round outline.
//
// FreeType can make these too, but takes 4 to 30 ms a glyph and leaves lumps on large letters.
struct DistanceField {
    static constexpr float texelsPerEm = 64;
    // How far the levels reach, in em. Only outlines need much, and a short span has finer steps.
    static constexpr float reachOutside = .26f;
    static constexpr float reachInside = .07f;
    static constexpr float levelsPerTexel = 1 / ((reachOutside + reachInside) * texelsPerEm);

    // The level, 0 to 1, at this many em outside the edge.
    static constexpr float LevelAt(float distance) {
        return (reachOutside - distance) / (reachOutside + reachInside);
    }

    // Of the shape that the contours fill by the non-zero rule. Empty for none, and for a shape of
    // several em, which no sound glyph is.
    static DistanceField Of(std::span<const ContourEdge> contours);

    // What the texels cover and what the shape itself does, in the contours' coordinates.
    Rect area;
    Rect ink;
    int width = 0;
    int height = 0;
    // Rows from top to bottom.
    std::vector<std::uint8_t> levels;
};

} // namespace Kovalt::inline Engine
