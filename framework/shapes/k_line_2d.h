#pragma once

#include "framework/colors/repaint_target.h"
#include "framework/shapes/k_line.h"
#include "framework/shapes/shape_2d_behaviour.h"

namespace Kovalt::inline Shapes {

// A line through points in its object's own coordinates.
class KLine2D final : public Shape2DBehaviour, public IRepaintTarget {
public:
    static void Describe(FieldTable<KLine2D>& table);

    const std::vector<Vector2>& Points() const { return line.points; }
    void SetPoints(std::vector<Vector2> points);
    void AddPoint(Vector2 point);
    // An index outside the list moves no point.
    void ChangePoint(int id, Vector2 point);
    // Also removes the points.
    void Clear() override;
    // From point to point, without smoothing and without the segment that closes a loop.
    float GetLength() const;

    Color GetColor() const override { return color.ToColor(); }
    void SetColor(Color value) override;
    float Thickness() const { return thickness; }
    void SetThickness(float value) { Change(thickness, value); }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { Change(loop, value); }

    // These show from the next build on: see KLine::Order, and SetDirty.
    MeshBuilderBase::MeshOptimization optimizeMesh{};
    KLine::ConnectionType type = KLine::ConnectionType::Thread;
    int smooth = 0;
    float smoothPower = .33f;
    float tileY = 1;
    bool directionNormals = false;

private:
    void FillMesh(MeshBuilder& builder) override;

    KLine line;
    Color32 color = Color::white;
    float thickness = 1;
    bool loop = false;
};

} // namespace Kovalt::inline Shapes
