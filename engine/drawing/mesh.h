#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <span>
#include <vector>

namespace Kovalt::inline Engine {

class DataNode;

// A corner of a triangle. The material's Shading says what `uv1` means.
struct Vertex {
    Vector2 position;
    Color32 color{255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
};

// Flat triangles, drawn in order and seen from both sides.
struct Mesh {
    static Mesh Read(const DataNode& node);

    bool IsEmpty() const { return indices.empty(); }
    // Keeps its memory, for the next build.
    void Clear();
    // The corners go round the quad, either way.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddQuad(const Rect& area, const Rect& uv, Color32 color);

    std::vector<Vertex> vertices;
    // Three to a triangle. One that names a missing vertex is not drawn.
    std::vector<std::uint32_t> indices;
};

// The upright rectangle around the positions of some vertices, of a mesh or of anything else that
// has them; empty and at the origin when there are none.
template <class Corners>
    requires requires(const Corners& corners) { Vector2(std::begin(corners)->position); }
Rect BoundsOf(const Corners& corners) {
    if (std::empty(corners))
        return {};
    Vector2 min = std::begin(corners)->position;
    Vector2 max = min;
    for (const auto& corner : corners) {
        min = glm::min(min, corner.position);
        max = glm::max(max, corner.position);
    }
    return Rect::FromCorners(min, max);
}
// The upright rectangle around a transformed one, seen along z.
Rect BoundsOf(const Rect& area, const glm::mat4& transform);

} // namespace Kovalt::inline Engine
