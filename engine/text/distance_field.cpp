/*
 * Turns a glyph's contours into a grid of bytes that encode the signed distance to its outline. Of
 * sizes the grid around the ink, then takes the distance from the visible edges and the sign from
 * the winding of all contours. LevelAt maps the result to a level, which is clamped and stored
 * from the top row down.
 */
#include "engine/text/distance_field.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Kovalt::inline Engine {
namespace {

using Edges = std::span<const ContourEdge>;

// In em. With the margins, a shape of 3 em makes a field of at most 227 texels a side.
constexpr float largestExtent = 3;
// CutsOf compares each edge with all the others, so the work grows with the square of this number.
constexpr std::size_t mostEdges = 4000;

// A place where an edge passes a horizontal line, upward (1) or downward (-1).
struct Crossing {
    float x = 0;
    int direction = 0;
};

std::vector<Crossing> CrossingsAt(Edges edges, float y) {
    std::vector<Crossing> crossings;
    for (const auto& [from, to] : edges)
        if ((from.y <= y) != (to.y <= y))
            crossings.push_back({from.x + (y - from.y) / (to.y - from.y) * (to.x - from.x),
                                 to.y > from.y ? 1 : -1});
    return crossings;
}

bool IsFilled(std::span<const Crossing> crossings, float x) {
    int winding = 0;
    for (const Crossing& crossing : crossings)
        if (crossing.x < x)
            winding += crossing.direction;
    return winding != 0;
}

// The fractions of `edge` at which others cross it, in order, and then 1.
std::vector<float> CutsOf(const ContourEdge& edge, Edges edges) {
    const auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    const Vector2 along = edge.to - edge.from;
    std::vector<float> cuts{1};
    for (const auto& [from, to] : edges) {
        const float before = cross(along, from - edge.from);
        const float after = cross(along, to - edge.from);
        // Equal signs mean that the other edge lies wholly on one side of this one's line; equal
        // values mean that it is parallel, and would divide by zero below.
        if (before * after > 0 || before == after)
            continue;
        // For an edge from (0, 0) to (4, 0) and another from (1, -1) to (1, 1), before is -4,
        // after is 4 and the cut is 2 / 8 = .25. Cuts beyond the edge, or at its ends where
        // neighbours join, are dropped next.
        const float cut = cross(from - edge.from, to - from) / (after - before);
        if (cut > .001f && cut < .999f)
            cuts.push_back(cut);
    }
    std::ranges::sort(cuts);
    return cuts;
}

// Where contours overlap, parts of them lie inside the shape. Those would show as seams.
std::vector<ContourEdge> VisibleEdges(Edges edges) {
    const auto isFilled = [&](Vector2 point) {
        return IsFilled(CrossingsAt(edges, point.y), point.x);
    };
    std::vector<ContourEdge> visible;
    for (const ContourEdge& edge : edges) {
        const Vector2 along = edge.to - edge.from;
        const Vector2 aside = glm::normalize(Vector2(-along.y, along.x)) * .0005f;
        Vector2 from = edge.from;
        for (const float cut : CutsOf(edge, edges)) {
            const Vector2 to = edge.from + along * cut;
            // Between two cuts no other edge crosses the piece, so its middle speaks for all of
            // it. It is dropped only if the shape is filled on both sides.
            const Vector2 middle = (from + to) / 2.f;
            if (from != to && !(isFilled(middle + aside) && isFilled(middle - aside)))
                visible.push_back({from, to});
            from = to;
        }
    }
    return visible;
}

Rect BoundsOf(Edges edges) {
    // Needs at least one edge. In closed contours every start is also some edge's end, so the ends
    // are enough.
    Vector2 min = edges.front().from;
    Vector2 max = min;
    for (const ContourEdge& edge : edges) {
        min = glm::min(min, edge.to);
        max = glm::max(max, edge.to);
    }
    return Rect::FromCorners(min, max);
}

// For each texel, the square of its distance in texels to the nearest edge within reach.
std::vector<float> SquaredDistances(Edges edges, const DistanceField& field) {
    constexpr float reach = DistanceField::reachOutside * DistanceField::texelsPerEm;
    const auto inTexels = [&](Vector2 point) {
        const Vector2 fromTopLeft(point.x - field.area.x, field.area.Max().y - point.y);
        // Rows run downward while y runs up, hence the flip. The half puts texel centres on whole
        // numbers.
        return fromTopLeft * DistanceField::texelsPerEm - .5f;
    };
    // Starting at the full reach of 16.64 texels gives level 0 outside and, after clamping, 1
    // inside wherever no edge comes closer.
    std::vector<float> nearest(static_cast<std::size_t>(field.width) * field.height, reach * reach);
    for (const ContourEdge& edge : edges) {
        const Vector2 from = inTexels(edge.from);
        const Vector2 to = inTexels(edge.to);
        const Vector2 along = to - from;
        const Vector2 projector = along / std::max(glm::dot(along, along), 1e-12f);
        const glm::ivec2 first = glm::max(glm::ceil(glm::min(from, to) - reach), 0.f);
        const glm::ivec2 last =
            glm::min(glm::max(from, to) + reach, Vector2(field.width - 1, field.height - 1));
        for (int y = first.y; y <= last.y; ++y) {
            float* const row = &nearest[static_cast<std::size_t>(y) * field.width];
            const float dy = y - from.y;
            for (int x = first.x; x <= last.x; ++x) {
                const float dx = x - from.x;
                // Clamping keeps the nearest point on the edge itself, so beyond an end the
                // distance is measured to that end.
                const float t = std::clamp(dx * projector.x + dy * projector.y, 0.f, 1.f);
                const float awayX = dx - along.x * t;
                const float awayY = dy - along.y * t;
                row[x] = std::min(row[x], awayX * awayX + awayY * awayY);
            }
        }
    }
    return nearest;
}

} // namespace

DistanceField DistanceField::Of(Edges contours) {
    if (contours.empty() || contours.size() > mostEdges)
        return {};
    DistanceField field{.ink = BoundsOf(contours)};
    if (std::max(field.ink.width, field.ink.height) > largestExtent)
        return {};

    // The outermost texels are out of reach, so that filtering finds nothing at the border.
    const float margin = reachOutside + .5f / texelsPerEm;
    // Rounded up to whole texels, and the area is built from the rounded size, so a texel stays
    // exactly 1/64 em wide.
    const Vector2 size = glm::ceil((field.ink.Size() + 2 * margin) * texelsPerEm);
    const Vector2 corner = field.ink.Min() - margin;
    field.area = Rect::FromCorners(corner, corner + size / texelsPerEm);
    field.width = static_cast<int>(size.x);
    field.height = static_cast<int>(size.y);

    const std::vector<float> nearest = SquaredDistances(VisibleEdges(contours), field);
    field.levels.reserve(nearest.size());
    for (int y = 0; y < field.height; ++y) {
        // The sign needs all contours, not just the visible edges. Across two overlapping shapes
        // the winding goes 1, 2, 1, 0; without the hidden edges it could fall to 0 while still
        // inside the second.
        const auto crossings = CrossingsAt(contours, field.area.Max().y - (y + .5f) / texelsPerEm);
        for (int x = 0; x < field.width; ++x) {
            const float distance = std::sqrt(nearest[field.levels.size()]) / texelsPerEm;
            const bool isInside = IsFilled(crossings, corner.x + (x + .5f) / texelsPerEm);
            // The edge itself lands at .26 / .33, about .79, and is stored as 201. Anything .07 em
            // or deeper inside is 255.
            const float level = std::clamp(LevelAt(isInside ? -distance : distance), 0.f, 1.f);
            field.levels.push_back(static_cast<std::uint8_t>(std::lround(level * 255)));
        }
    }
    return field;
}

} // namespace Kovalt::inline Engine
