#include "framework/shapes/k_line.h"

#include "base/utilities/k_math.h"
#include "framework/shapes/direction.h"
#include "framework/shapes/mesh_builder.h"

#include <algorithm>

namespace Kovalt::inline Shapes {
namespace {

using Path = std::span<const Vector2>;

// This bounds the work of a build, whatever is authored.
constexpr float mostCurvePieces = 256;
// A corner that is sharper counts as a turn straight back.
constexpr float leastSine = 1e-4f;

// How a line passes through one of its points.
struct Joint {
    Vector2 heading{1, 0};
    // The sine of half the angle between the two segments. A mitre is longer than the line is thick
    // by its inverse, so this is 1 where there is no mitre.
    float sine = 1;
    // The heading is then the one on which the line arrives.
    bool turnsBack = false;
};

Vector2 PointOf(Path path, int index, bool loop) {
    const int count = static_cast<int>(path.size());
    if (count < 2)
        return path.empty() ? Vector2(0) : path.front();
    if (loop || (index >= 0 && index < count))
        return path[(index % count + count) % count];
    const Vector2 end = index < 0 ? path[0] : path[count - 1];
    const Vector2 inner = index < 0 ? path[1] : path[count - 2];
    return end - (inner - end);
}

// A point that repeats follows the one segment it has, or with none keeps `lastHeading`.
Joint JointAt(Path path, int index, bool loop, Vector2 lastHeading) {
    const Vector2 point = PointOf(path, index, loop);
    const Vector2 in = Direction::Between(PointOf(path, index - 1, loop), point);
    const Vector2 out = Direction::Between(point, PointOf(path, index + 1, loop));
    if (IsEmpty(in) && IsEmpty(out))
        return {lastHeading};
    if (IsEmpty(in) || IsEmpty(out))
        return {in + out};
    const float sine = FastMagnitude(in + out) / 2;
    if (sine < leastSine)
        return {.heading = in, .turnsBack = true};
    return {FastNormalized(in + out), sine};
}

// The heading of a curve through the points, which swings round where they turn back.
Vector2 TangentAt(Path path, int index) {
    if (index == 0 || index == std::ssize(path) - 1)
        return {0, 0};
    const Joint joint = JointAt(path, index, false, {0, 0});
    return joint.turnsBack ? Direction::RightOf(joint.heading) : joint.heading;
}

// By repeated blending, which keeps the curve between two equal points exactly on them.
Vector2 Bezier(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float t) {
    const auto blend = [t](Vector2 from, Vector2 to) { return from + (to - from) * t; };
    const Vector2 middle = blend(b, c);
    return blend(blend(blend(a, b), middle), blend(middle, blend(c, d)));
}

} // namespace

void KLine::FillMesh(IShapeBuilder& builder, const Order& order) {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    if (!(order.thickness > 0) || points.size() < 2)
        return;
    if (order.type == ConnectionType::Thread)
        AddThread(order, Smoothed(order));
    else
        AddLinks(order);

    const int first = builder.CurrentVertCount();
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const bool hasNormal = order.directionNormals && index < normals.size();
        builder.AddVert(vertices[index], order.color, uv[index], {0, 0},
                        hasNormal ? normals[index] : IShapeBuilder::flatNormal,
                        IShapeBuilder::flatTangent);
    }
    for (const auto& [a, b, c] : triangles)
        builder.AddTriangle(first + a, first + b, first + c);
}

Vector2 KLine::GetPoint(int index, bool loop) const {
    return PointOf(points, index, loop);
}

void KLine::AddVertex(Vector2 position, Vector2 texture) {
    vertices.push_back(position);
    uv.push_back(texture);
}

void KLine::JoinPairs() {
    const int first = static_cast<int>(vertices.size()) - 4;
    triangles.push_back({first + 2, first + 1, first});
    triangles.push_back({first + 1, first + 2, first + 3});
}

void KLine::AddThread(const Order& order, Path path) {
    // A loop comes to its first point a second time.
    const int stops = static_cast<int>(path.size()) + (order.loop ? 1 : 0);
    const auto at = [&](int index) { return PointOf(path, index, order.loop); };
    float walked = 0;
    Joint joint;
    for (int index = 0; index < stops; ++index) {
        if (index > 0)
            walked += FastMagnitude(at(index) - at(index - 1));
        joint = JointAt(path, index, order.loop, joint.heading);
        const Vector2 side = Direction::RightOf(joint.heading) * (order.thickness / joint.sine / 2);
        AddVertex(at(index) - side, {1, walked});
        AddVertex(at(index) + side, {0, walked});
        if (order.directionNormals) {
            const float heading = Angle(at(index + 1) - at(index - 1)) + 90;
            normals.insert(normals.end(), 2, {0, 0, KMath::DegToRad(heading)});
        }
        if (index > 0)
            JoinPairs();
    }

    // Along the whole line, the texture repeats `tileY` times.
    for (Vector2& texture : uv)
        texture.y = walked > 0 ? texture.y * order.tileY / walked : 0;
}

void KLine::AddLinks(const Order& order) {
    const bool isChain = order.type == ConnectionType::Chain;
    const int first = isChain && order.loop ? 0 : 1;
    for (int index = first; index < std::ssize(points); index += isChain ? 1 : 2) {
        const Vector2 start = PointOf(points, index - 1, order.loop);
        const Vector2& end = points[index];
        const Vector2 side =
            Direction::RightOf(Direction::Between(start, end)) * (order.thickness / 2);
        AddVertex(start - side, {0, 0});
        AddVertex(start + side, {1, 0});
        AddVertex(end - side, {0, 1});
        AddVertex(end + side, {1, 1});
        JoinPairs();
    }
}

std::span<const Vector2> KLine::Smoothed(const Order& order) {
    if (!(order.smooth >= 2) || points.size() <= 2)
        return points;
    const float pieces = std::min(order.smooth, mostCurvePieces);
    curve.clear();
    for (int index = 0; index + 1 < std::ssize(points); ++index) {
        const Vector2 from = points[index];
        const Vector2 to = points[index + 1];
        const float reach = FastMagnitude(to - from) * order.smoothPower;
        const Vector2 leaving = from + TangentAt(points, index) * reach;
        const Vector2 arriving = to - TangentAt(points, index + 1) * reach;
        for (int piece = 0; piece < static_cast<int>(pieces); ++piece)
            curve.push_back(
                Bezier(from, leaving, arriving, to, static_cast<float>(piece) / pieces));
    }
    curve.push_back(points.back());
    return curve;
}

} // namespace Kovalt::inline Shapes
