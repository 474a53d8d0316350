#include "engine/drawing/clipping.h"

#include <glm/common.hpp>

#include <array>

namespace Kovalt::inline Engine {
namespace {

struct Polygon {
    // A cut adds one corner to a convex polygon. The rest is room for what rounding may dent.
    std::array<Vertex, 13> corners;
    std::size_t count = 0;

    void Add(const Vertex& corner) { corners[count++] = corner; }
};

Vertex Between(const Vertex& from, const Vertex& to, float t) {
    return {glm::mix(from.position, to.position, t),
            Color::Lerp(from.color.ToColor(), to.color.ToColor(), t), glm::mix(from.uv0, to.uv0, t),
            glm::mix(from.uv1, to.uv1, t)};
}

// Keeps what lies above `limit` on that axis, or below it when `side` is -1.
Polygon Cut(const Polygon& polygon, int axis, float limit, float side) {
    const auto depth = [&](const Vertex& corner) { return (corner.position[axis] - limit) * side; };
    // Always from the inside out, so that two triangles cut the edge they share at one point.
    const auto crossing = [&](const Vertex& inner, const Vertex& outer) {
        Vertex cut = Between(inner, outer, depth(inner) / (depth(inner) - depth(outer)));
        cut.position[axis] = limit;
        return cut;
    };

    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const Vertex& from = polygon.corners[i];
        const Vertex& to = polygon.corners[(i + 1) % polygon.count];
        const bool isInside = depth(from) >= 0;
        if (isInside)
            kept.Add(from);
        if (isInside != (depth(to) >= 0))
            kept.Add(isInside ? crossing(from, to) : crossing(to, from));
    }
    return kept;
}

} // namespace

void AppendClipped(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c,
                   const Rect& area) {
    Polygon polygon{{a, b, c}, 3};
    for (const int axis : {0, 1})
        polygon = Cut(Cut(polygon, axis, area.Min()[axis], 1), axis, area.Max()[axis], -1);

    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), polygon.corners.begin(),
                         polygon.corners.begin() + polygon.count);
    for (std::uint32_t i = 2; i < polygon.count; ++i)
        mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
}

} // namespace Kovalt::inline Engine
