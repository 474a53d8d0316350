/*
 * Exposes a thick line as a scene component. The setters store points and settings and mark the
 * shape dirty, and FillMesh later hands all settings to the KLine, which makes the geometry,
 * before the builder finishes it. The points live in the KLine itself, so there is no second copy
 * to keep in step.
 */
#include "framework/shapes/k_line_2d.h"

#include "base/utilities/vector_extensions.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Shapes {

static EnumNameList<KLine::ConnectionType> EnumNames(KLine::ConnectionType) {
    using enum KLine::ConnectionType;
    return {{"thread", Thread}, {"chain", Chain}, {"brick", Brick}};
}

void KLine2D::Describe(FieldTable<KLine2D>& table) {
    table.Property("points", &KLine2D::Points, &KLine2D::SetPoints);
    table.Property("color", &KLine2D::GetColor, &KLine2D::SetColor);
    table.Property("thickness", &KLine2D::Thickness, &KLine2D::SetThickness);
    table.Property("loop", &KLine2D::Loop, &KLine2D::SetLoop);
    table.Field("optimize", &KLine2D::optimizeMesh);
    table.Field("type", &KLine2D::type);
    table.Field("smooth", &KLine2D::smooth);
    table.Field("smoothPower", &KLine2D::smoothPower);
    table.Field("tileY", &KLine2D::tileY);
    table.Field("directionNormals", &KLine2D::directionNormals);
}

void KLine2D::SetPoints(std::vector<Vector2> points) {
    line.points = std::move(points);
    SetDirty();
}

void KLine2D::AddPoint(Vector2 point) {
    line.points.push_back(point);
    SetDirty();
}

void KLine2D::ChangePoint(int id, Vector2 point) {
    // The cast-free comparison works because std::ssize is signed, and the check for a negative id
    // must come first as the vector does not test its index.
    if (id >= 0 && id < std::ssize(line.points))
        line.points[id] = point;
    SetDirty();
}

void KLine2D::Clear() {
    Shape2DBehaviour::Clear();
    line.points.clear();
    SetDirty();
}

float KLine2D::GetLength() const {
    float length = 0;
    // Each step measures back to the point before, so none or one point gives 0. Points (0,0),
    // (3,0) and (3,4) give 3 + 4, about 7.
    for (std::size_t index = 1; index < line.points.size(); ++index)
        length += FastMagnitude(line.points[index] - line.points[index - 1]);
    return length;
}

void KLine2D::SetColor(Color value) {
    color = value;
    SetDirty();
}

void KLine2D::FillMesh(MeshBuilder& builder) {
    // The order's own points stay empty, since the build reads those of the line.
    line.FillMesh(builder, {.type = type,
                            .color = color,
                            .directionNormals = directionNormals,
                            .loop = loop,
                            .thickness = thickness,
                            .tileY = tileY,
                            .smooth = static_cast<float>(smooth),
                            .smoothPower = smoothPower});
    builder.Optimize(optimizeMesh);
}

} // namespace Kovalt::inline Shapes
