#pragma once

#include "engine/drawing/mesh.h"
#include "engine/drawing/sprite.h"

namespace Kovalt::inline Engine {

// How a sprite fills an area.
enum class SpriteFill {
    Stretched,
    // The border keeps its size, and shrinks only where the area is too small for it.
    Sliced,
    // As Sliced, but what lies between the borders repeats from the lower left.
    Tiled,
};

// A sprite laid over an area.
struct SpritePlacement {
    Rect area;
    SpriteFill fill = SpriteFill::Stretched;
    // Multiplies the size of the border and of the tiles.
    float detailScale = 1;
};

// Adds white quads, with uv1 running from 0 to 1 across the area. An empty area adds nothing.
void AppendSprite(Mesh& mesh, const Sprite& sprite, const SpritePlacement& placement);

} // namespace Kovalt::inline Engine
