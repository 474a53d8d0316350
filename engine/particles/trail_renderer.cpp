/*
 * Records where an object has been and draws a ribbon through those points. Advance ages the
 * points, adds one when the object has moved and lets DropExpired shorten the old end. Draw and
 * Bounds turn the same points into a mesh through BuildRibbon, so the bounds fit what is drawn.
 * Points are kept in world coordinates, oldest first.
 */
#include "engine/particles/trail_renderer.h"

#include "engine/drawing/draw_list.h"
#include "engine/particles/planar_scale.h"
#include "engine/scene/field_table.h"

#include <glm/geometric.hpp>

#include <numbers>

namespace Kovalt::inline Engine {
namespace {

constexpr std::size_t mostPoints = 512;

// Closes the ribbon with half a disc, over which the texture runs from its middle to its edge.
void AddRoundHead(Mesh& ribbon, const Vertex& left, const Vertex& right) {
    constexpr int segments = 8;
    const Vertex middle{(left.position + right.position) / 2.f, left.color, {left.uv0.x, .5f}};
    const Vector2 side = left.position - middle.position;
    // This is `side` turned a quarter clockwise, which undoes the turn that BuildRibbon gives to
    // `across`: a side of (0, 1) gives (1, 0), the way of travel.
    const Vector2 ahead(side.y, -side.x);
    const auto rim = [&](int step) {
        const float angle = std::numbers::pi_v<float> * step / segments;
        Vertex vertex = left;
        vertex.position = middle.position + side * std::cos(angle) + ahead * std::sin(angle);
        return vertex;
    };
    // Each quad spans two segments, from the middle over three points of the rim, so `segments`
    // must be even. Step 0 lies on the left vertex and step 8 on the right one.
    for (int step = 0; step < segments; step += 2)
        ribbon.AddQuad(middle, rim(step), rim(step + 1), rim(step + 2));
}

} // namespace

void TrailRenderer::Describe(FieldTable<TrailRenderer>& table) {
    table.Field("time", &TrailRenderer::time);
    table.Field("width", &TrailRenderer::width);
    table.Field("widthOverLife", &TrailRenderer::widthOverLife);
    table.Field("startColor", &TrailRenderer::startColor);
    table.Field("endColor", &TrailRenderer::endColor);
    table.Field("texture", &TrailRenderer::texture);
}

Rect TrailRenderer::Bounds() const {
    Mesh ribbon;
    BuildRibbon(ribbon);
    return ribbon.IsEmpty() ? BoundsOf({}, Object().LocalToWorld()) : BoundsOf(ribbon.vertices);
}

void TrailRenderer::Draw(DrawList& list, const Camera&) {
    mesh.Clear();
    BuildRibbon(mesh);
    list.Add(mesh, glm::mat4(1), {&CurrentMaterial(), texture.get()});
}

void TrailRenderer::Advance(float seconds) {
    // Has to be read before the ageing below. A point added in the last step still has age 0 here,
    // while one on which the object stayed has grown older.
    const bool hasRested = !points.empty() && points.back().age > 0;
    for (Point& point : points)
        point.age += seconds;

    const Vector2 position = Object().Position();
    if (points.empty() || position != points.back().position) {
        // The new stretch was covered in this frame, not since the object came to rest.
        if (hasRested)
            points.push_back({points.back().position, seconds});
        points.push_back({position});
    }
    // Needs at least one point, which the branch above has ensured.
    DropExpired();
}

void TrailRenderer::DropExpired() {
    // The oldest point goes only when the next has expired too, since until then part of the
    // stretch between them is still visible.
    while (points.size() > mostPoints || (points.size() > 1 && !(points[1].age < time)))
        points.erase(points.begin());

    // The end slides along its stretch, so that the trail does not shorten in jerks.
    if (Point& end = points.front(); points.size() > 1 && end.age > time) {
        const Point& next = points[1];
        // With a time of 0.3 and ages of 0.4 and 0.2, the end moves half of the way to the next
        // point. The divisor is above zero, because the loop has left the next point younger than
        // `time` and the end is older.
        end.position += (next.position - end.position) * ((end.age - time) / (end.age - next.age));
        end.age = time;
    }
}

void TrailRenderer::BuildRibbon(Mesh& ribbon) const {
    const float halfWidth = width / 2 * PlanarScale(Object().LocalToWorld());
    Vector2 across;
    Vertex lastLeft;
    Vertex lastRight;
    for (std::size_t index = 0; index < points.size(); ++index) {
        // The direction at a point runs from its predecessor to its successor, which smooths
        // corners. The first and last points use themselves in place of the missing neighbour.
        const Vector2 along = points[std::min(index + 1, points.size() - 1)].position -
                              points[index > 0 ? index - 1 : 0].position;
        // Neighbours in the same place give no direction, and dividing by their distance would
        // give NaN, so the previous direction stays.
        if (const float length = glm::length(along); length > 0)
            across = Vector2(-along.y, along.x) / length;

        const auto [position, age] = points[index];
        const float spent = age / time;
        const Vector2 offset = across * halfWidth * widthOverLife.Evaluate(spent);
        const Color32 color = Color::Lerp(startColor, endColor, spent);
        const Vertex left{position + offset, color, {spent, 1}};
        const Vertex right{position - offset, color, {spent, 0}};
        if (index > 0)
            ribbon.AddQuad(lastLeft, lastRight, right, left);
        lastLeft = left;
        lastRight = right;
    }
    // A single point makes no quad, so an object at rest gets no head either.
    if (!ribbon.IsEmpty())
        AddRoundHead(ribbon, lastLeft, lastRight);
}

} // namespace Kovalt::inline Engine
