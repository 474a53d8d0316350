/*
 * Draws stored meshes in the scene and on a canvas. The assets are shared and constant, so both
 * drawing components work on copies: Mesh2D sends a tinted one through the builder, and MeshUI
 * stretches one over its rectangle. ShapeRepaint draws nothing itself and only passes an asset on.
 */
#include "framework/shapes/mesh_components.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Shapes {

void Mesh2D::Describe(FieldTable<Mesh2D>& table) {
    table.Property("mesh", &Mesh2D::meshAsset, &Mesh2D::SetMeshAsset);
    table.Property("color", &Mesh2D::GetColor, &Mesh2D::SetColor);
    table.Field("optimize", &Mesh2D::optimizeMesh);
}

void Mesh2D::SetMeshAsset(std::shared_ptr<const MeshAsset> asset) {
    Change(meshAsset, std::move(asset));
}

void Mesh2D::FillMesh(MeshBuilder& builder) {
    if (!meshAsset)
        return;
    for (const Vertex& vertex : meshAsset->mesh.vertices)
        builder.AddVert(vertex.position, vertex.color.ToColor() * color, vertex.uv0, vertex.uv1,
                        IShapeBuilder::flatNormal, IShapeBuilder::flatTangent);
    // One or two indices left over at the end are ignored: seven give two triangles.
    for (std::span rest = meshAsset->mesh.indices; rest.size() >= 3; rest = rest.subspan(3))
        builder.AddTriangle(static_cast<int>(rest[0]), static_cast<int>(rest[1]),
                            static_cast<int>(rest[2]));
    builder.Optimize(optimizeMesh);
}

void MeshUI::Describe(FieldTable<MeshUI>& table) {
    table.Property("mesh", &MeshUI::meshAsset, &MeshUI::SetMeshAsset);
}

void MeshUI::SetMeshAsset(std::shared_ptr<const MeshAsset> asset) {
    // This compares pointers, not contents.
    if (asset == meshAsset)
        return;
    meshAsset = std::move(asset);
    SetMeshDirty();
}

void MeshUI::FillMesh(Mesh& mesh) const {
    const Rect bounds = meshAsset ? BoundsOf(meshAsset->mesh.vertices) : Rect();
    // The stretch below divides by both sides. A missing asset must also leave here, before it is
    // dereferenced.
    if (!(bounds.width > 0 && bounds.height > 0))
        return;
    const Rect area = Area();
    mesh = meshAsset->mesh;
    // With bounds from 2 to 6 and an area from 100 to 300, an x of 3 lands on 150.
    for (Vertex& vertex : mesh.vertices)
        vertex.position =
            area.Min() + (vertex.position - bounds.Min()) / bounds.Size() * area.Size();
}

void ShapeRepaint::SetMesh(std::shared_ptr<const MeshAsset> meshAsset) {
    if (const auto component = Object().GetComponent<IMeshAssetComponent>())
        component->SetMeshAsset(std::move(meshAsset));
}

} // namespace Kovalt::inline Shapes
