#pragma once

#include "engine/core/flags.h"
#include "engine/drawing/mesh.h"

#include <functional>
#include <string_view>

namespace Kovalt::inline Shapes {

// What geometry is added to.
class IShapeBuilder {
public:
    static constexpr Vector3 flatNormal{0, 0, -1};
    static constexpr Vector4 flatTangent{1, 0, 0, -1};

    virtual ~IShapeBuilder() = default;

    // The index that the next vertex will have.
    virtual int CurrentVertCount() const = 0;
    virtual void AddVert(Vector2 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal,
                         Vector4 tangent) = 0;
    // `flip` exchanges the last two corners.
    virtual void AddTriangle(int idx0, int idx1, int idx2, bool flip = false) = 0;
    // The side of one pixel of the screen in world units; 0 when that is not known.
    virtual float GetPointSize() const = 0;
};

// Vertices and triangles, with the passes that finish them.
class MeshBuilderBase : public IShapeBuilder {
public:
    struct Vertex {
        // Its place in the list after a merge, and 0 before.
        int index = 0;
        Vector2 position;
        Color32 color;
        Vector2 uv0;
        Vector2 uv1;
        Vector3 normal;
        Vector4 tangent;
    };

    struct Triangle {
        bool IsEmpty() const { return idx0 == idx1 || idx1 == idx2 || idx2 == idx0; }
        bool operator==(const Triangle&) const = default;

        int idx0 = 0;
        int idx1 = 0;
        int idx2 = 0;
    };

    // An edge of a triangle by the indices of its ends, with the triangle's third corner.
    struct EdgeID {
        int A = 0;
        int B = 0;
        int N = 0;
    };

    // An edge of the outline, with the side away from its triangle.
    struct Edge {
        Vertex pointA;
        Vertex pointB;
        Vector2 normal;
    };

    enum class MeshOptimization {
        // Makes one vertex of those that round to the same thousandth of a unit. The last one's
        // data is kept, and triangles that collapse are dropped.
        OptimizeVertices = 2,
        // Surrounds the outline with a fringe that fades out over one pixel. Two triangles join
        // only where they share vertices, so a mesh of separate faces needs the merge as well.
        Antialising = 4,
    };

    enum class UVGenerator { None = 0, Zero = 1, Stretch = 2 };

    int CurrentVertCount() const final { return static_cast<int>(vertices.size()); }
    void AddVert(Vector2 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal,
                 Vector4 tangent) final;
    void AddVert(Vector2 position, Color32 color);
    void AddTriangle(int idx0, int idx1, int idx2, bool flip = false) final;
    float GetPointSize() const override { return 0; }
    // Keeps its memory, for the next build.
    virtual void Clear();

    // The merge comes first. Either pass drops the triangles that name a missing vertex.
    void Optimize(MeshOptimization optimization);
    // Sets every uv0 from the rectangle around all vertices and the vertex's own position.
    void GenerateUV(const std::function<Vector2(const Rect& bounds, Vector2 position)>& getUV);
    // Stretch gives 0 along an axis on which the mesh has no extent.
    void GenerateUV(UVGenerator generator);

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;

private:
    void MergeVertices();
    void AddFringe();
};

void EnableFlags(MeshBuilderBase::MeshOptimization);
std::vector<std::pair<std::string_view, MeshBuilderBase::MeshOptimization>>
    EnumNames(MeshBuilderBase::MeshOptimization);

// A builder that owns the mesh which it fills, and measures pixels by the main camera.
class MeshBuilder final : public MeshBuilderBase {
public:
    // Puts a new, empty mesh in place of the one that it fills, and lets that one's memory go,
    // which Clear would keep.
    Mesh& CreateMesh();
    // Normals and tangents stay behind: nothing is lit.
    const Mesh& Build();
    // What the last Build gave, until Clear.
    const Mesh& BuiltMesh() const { return mesh; }

    float GetPointSize() const override;
    void Clear() override;

private:
    Mesh mesh;
};

} // namespace Kovalt::inline Shapes
