#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <span>
#include <vector>

namespace Kovalt::inline Shapes {

class IShapeBuilder;

// Turns a list of points into a line with a thickness. The texture's x runs across the line and
// its y along it.
class KLine {
public:
    enum class ConnectionType {
        // One strip with mitred corners.
        Thread = 0,
        // A quad for each segment, which holds the whole texture.
        Chain = 1,
        // The same for every second segment, from the first on.
        Brick = 2,
    };

    // Three of `vertices`, counted from the first.
    struct Triangle {
        bool operator==(const Triangle&) const = default;

        int a = 0;
        int b = 0;
        int c = 0;
    };

    // How the line is built.
    struct Order {
        ConnectionType type = ConnectionType::Thread;
        Color32 color = Color::white;
        // A thread's normals tell its heading: their z is the angle of its left side, in radians.
        // The quads of the other types have no heading of their own, and face the viewer.
        bool directionNormals = false;
        // For those who keep a line's points with its settings. A build takes the line's own.
        std::vector<Vector2> points;
        bool loop = false;
        float thickness = 1;
        // How often the texture repeats along a whole thread.
        float tileY = 1;
        // From 2 on, each segment of a thread becomes a curve of that many pieces. The segment that
        // closes a loop stays straight.
        float smooth = 0;
        // How far a curve keeps its heading at each end, as a fraction of its segment.
        float smoothPower = .33f;
    };

    // Makes the line's geometry anew and adds it to the builder, after whatever that holds.
    // Without a thickness or with fewer than two points there is none.
    void FillMesh(IShapeBuilder& builder, const Order& order);
    // Beyond its ends a loop wraps around, and any other line goes straight on for one segment.
    Vector2 GetPoint(int index, bool loop) const;

    // The geometry of the last build: a place, a texture coordinate and, for a thread with
    // direction normals, a normal for each vertex.
    std::vector<Vector2> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Triangle> triangles;

    std::vector<Vector2> points;

private:
    std::span<const Vector2> Smoothed(const Order& order);
    void AddThread(const Order& order, std::span<const Vector2> path);
    void AddLinks(const Order& order);
    void AddVertex(Vector2 position, Vector2 texture);
    // Fills the quad between the last two pairs of vertices.
    void JoinPairs();

    // Kept only for its memory.
    std::vector<Vector2> curve;
};

} // namespace Kovalt::inline Shapes
