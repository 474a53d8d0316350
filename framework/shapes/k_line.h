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

    // How the line is built.
    struct Order {
        ConnectionType type = ConnectionType::Thread;
        Color32 color = Color::white;
        // A thread's normals tell its heading: their z is the angle of its left side, in radians.
        bool directionNormals = false;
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

    // Adds nothing without a thickness or with fewer than two points.
    void FillMesh(IShapeBuilder& builder, const Order& order);
    // Beyond its ends a loop wraps around, and any other line goes straight on for one segment.
    Vector2 GetPoint(int index, bool loop) const;

    std::vector<Vector2> points;

private:
    std::span<const Vector2> Smoothed(const Order& order);

    // Kept only for its memory.
    std::vector<Vector2> curve;
};

} // namespace Kovalt::inline Shapes
