#pragma once

#include "engine/ui/graphic.h"
#include "framework/colors/repaint.h"
#include "framework/colors/repaint_target.h"
#include "framework/shapes/mesh_asset.h"
#include "framework/shapes/shape_2d_behaviour.h"

namespace Kovalt::inline Shapes {

// A stored mesh among the sprites, in its object's own coordinates.
class Mesh2D final : public Shape2DBehaviour, public IMeshAssetComponent, public IRepaintTarget {
public:
    static void Describe(FieldTable<Mesh2D>& table);

    void SetMeshAsset(std::shared_ptr<const MeshAsset> asset) override;
    // Multiplies the colours of the mesh.
    Color GetColor() const override { return color; }
    void SetColor(Color value) override { Change(color, value); }

    // Shows from the next build on.
    MeshBuilderBase::MeshOptimization optimizeMesh{};

private:
    void FillMesh(MeshBuilder& builder) override;

    std::shared_ptr<const MeshAsset> meshAsset;
    Color color = Color::white;
};

// A stored mesh on a canvas, stretched to fill the rectangle of its object.
class MeshUI final : public Graphic, public IMeshAssetComponent {
public:
    static void Describe(FieldTable<MeshUI>& table);

    void SetMeshAsset(std::shared_ptr<const MeshAsset> asset) override;

private:
    void FillMesh(Mesh& mesh) const override;

    std::shared_ptr<const MeshAsset> meshAsset;
};

// Hands the mesh that a body is repainted with to the mesh component of its own object, if any.
class ShapeRepaint final : public Repaint, public IRepaintSetShape {
public:
    void SetMesh(std::shared_ptr<const MeshAsset> meshAsset) override;
};

} // namespace Kovalt::inline Shapes
