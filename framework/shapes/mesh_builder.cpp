/*
 * Collects vertices and triangles from shapes, finishes them and turns them into a mesh to draw. A
 * shape adds its geometry and then calls Optimize, which can weld close vertices and put a fading
 * border around the outline; Build copies the result into the mesh. Triangles name vertices by
 * their place in the list, so a pass that moves vertices must also rewrite the triangles.
 */
#include "framework/shapes/mesh_builder.h"

#include "base/utilities/extensions_other.h"
#include "base/utilities/k_math.h"
#include "engine/drawing/camera.h"
#include "framework/shapes/direction.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

namespace Kovalt::inline Shapes {
namespace {

using EdgeID = MeshBuilderBase::EdgeID;
using Triangle = MeshBuilderBase::Triangle;

constexpr float mergeStepsPerUnit = 1000;

// Either way round, as the two triangles of an edge may name it.
std::pair<int, int> EndsOf(const EdgeID& edge) {
    // Sorting gives the edges 5-2 and 2-5 the same key, (2, 5).
    return std::minmax(edge.A, edge.B);
}

// The edges that belong to one triangle only, in the order of the triangles.
std::vector<EdgeID> OutlineOf(const std::vector<Triangle>& triangles) {
    std::vector<EdgeID> edges;
    for (const auto& [a, b, c] : triangles)
        edges.insert(edges.end(), {{a, b, c}, {b, c, a}, {c, a, b}});

    // Counting finishes before anything is erased, so both copies of a shared edge go. Triangles
    // 0,1,2 and 2,1,3 list six edges; 1-2 is used twice, and the four outer ones remain.
    std::map<std::pair<int, int>, int> uses;
    for (const EdgeID& edge : edges)
        ++uses[EndsOf(edge)];
    std::erase_if(edges, [&](const EdgeID& edge) { return uses[EndsOf(edge)] > 1; });
    return edges;
}

Vector2 StretchedUV(const Rect& bounds, Vector2 position) {
    // With bounds that start at 2 and are 4 wide, a position of 3 gives 0.25.
    const auto fraction = [](float part, float whole) { return whole > 0 ? part / whole : 0; };
    return {fraction(position.x - bounds.x, bounds.width),
            fraction(position.y - bounds.y, bounds.height)};
}

} // namespace

std::vector<std::pair<std::string_view, MeshBuilderBase::MeshOptimization>>
EnumNames(MeshBuilderBase::MeshOptimization) {
    using enum MeshBuilderBase::MeshOptimization;
    return {{"merge", OptimizeVertices}, {"fringe", Antialising}};
}

void MeshBuilderBase::AddVert(Vector2 position, Color32 color, Vector2 uv0, Vector2 uv1,
                              Vector3 normal, Vector4 tangent) {
    vertices.push_back({0, position, color, uv0, uv1, normal, tangent});
}

void MeshBuilderBase::AddVert(Vector2 position, Color32 color) {
    AddVert(position, color, {0, 0}, {0, 0}, flatNormal, flatTangent);
}

void MeshBuilderBase::AddTriangle(int idx0, int idx1, int idx2, bool flip) {
    triangles.push_back(flip ? Triangle{idx0, idx2, idx1} : Triangle{idx0, idx1, idx2});
}

void MeshBuilderBase::Clear() {
    vertices.clear();
    triangles.clear();
}

void MeshBuilderBase::Optimize(MeshOptimization optimization) {
    if (optimization == MeshOptimization())
        return;
    // The passes below use the corners as indices without a check, so this must run before them.
    std::erase_if(triangles, [this](const Triangle& triangle) {
        const auto [least, greatest] = std::minmax({triangle.idx0, triangle.idx1, triangle.idx2});
        return least < 0 || greatest >= CurrentVertCount();
    });
    // A merge after the fringe would fold fringe vertices back into the outline wherever they
    // round to the same place.
    if (OverlapFlag(optimization, MeshOptimization::OptimizeVertices))
        MergeVertices();
    if (OverlapFlag(optimization, MeshOptimization::Antialising))
        AddFringe();
}

void MeshBuilderBase::GenerateUV(const std::function<Vector2(const Rect&, Vector2)>& getUV) {
    const Rect bounds = BoundsOf(vertices);
    for (Vertex& vertex : vertices)
        vertex.uv0 = getUV(bounds, vertex.position);
}

void MeshBuilderBase::GenerateUV(UVGenerator generator) {
    if (generator == UVGenerator::Zero)
        GenerateUV([](const Rect&, Vector2) { return Vector2(0); });
    else if (generator == UVGenerator::Stretch)
        GenerateUV(StretchedUV);
}

void MeshBuilderBase::MergeVertices() {
    std::map<std::pair<int, int>, int> indexAt;
    std::vector<Vertex> merged;
    for (Vertex& vertex : vertices) {
        // Vertices merge by grid cell, not by distance: 0.1228 and 0.1234 both round to 123, while
        // 0.1234 and 0.1236 part into 123 and 124.
        const Vector2 steps = vertex.position * mergeStepsPerUnit;
        const std::pair place(KMath::RoundToInt(steps.x), KMath::RoundToInt(steps.y));
        // A new place takes the next free index, which is the size of the merged list before it
        // grows; a known place keeps its first one. The resize then adds a slot only for a new
        // place.
        vertex.index = indexAt.try_emplace(place, static_cast<int>(merged.size())).first->second;
        merged.resize(indexAt.size());
        merged[vertex.index] = vertex;
    }

    // The corners still count in the old list, whose vertices now hold their new index, so this
    // has to come before the list is replaced.
    for (auto& [a, b, c] : triangles)
        for (int* const corner : {&a, &b, &c})
            *corner = vertices[*corner].index;
    std::erase_if(triangles, std::mem_fn(&Triangle::IsEmpty));
    vertices.assign(merged.begin(), merged.end());
}

void MeshBuilderBase::AddFringe() {
    std::vector<Edge> outline;
    for (const auto [A, B, N] : OutlineOf(triangles)) {
        // The edge holds copies of its vertices, so it stays valid when the vertex list grows
        // below.
        Edge& edge = outline.emplace_back(vertices[A], vertices[B]);
        edge.normal =
            Direction::RightOf(Direction::Between(edge.pointA.position, edge.pointB.position));
        // A positive product means that the normal points towards the third corner. Swapping the
        // ends along with the normal keeps it on the right of A to B, so the fringe quads all wind
        // the same way.
        if (glm::dot(edge.normal, vertices[N].position - edge.pointA.position) > 0) {
            edge.normal = -edge.normal;
            std::swap(edge.pointA, edge.pointB);
        }
    }

    // The width is fixed at the time of the build. Where the point size is 0 the fringe still adds
    // its vertices but covers no area.
    const float width = GetPointSize();
    for (const Edge& edge : outline) {
        const auto faded = [&](Vertex vertex) {
            vertex.position += edge.normal * width;
            // Only the alpha changes, so the border fades out in the colour of the edge.
            vertex.color.a = 0;
            return vertex;
        };
        const int first = CurrentVertCount();
        vertices.insert(vertices.end(),
                        {edge.pointA, edge.pointB, faded(edge.pointA), faded(edge.pointB)});
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 1, first + 3, first + 2);
    }
}

const Mesh& MeshBuilder::Build() {
    // Only the mesh is emptied, not the collected geometry, so building twice gives the same mesh
    // and not a doubled one.
    mesh.Clear();
    for (const Vertex& vertex : vertices)
        mesh.vertices.push_back({vertex.position, vertex.color, vertex.uv0, vertex.uv1});
    for (const auto& [a, b, c] : triangles)
        for (const int corner : {a, b, c})
            mesh.indices.push_back(corner);
    return mesh;
}

Mesh& MeshBuilder::CreateMesh() {
    mesh = Mesh();
    return mesh;
}

float MeshBuilder::GetPointSize() const {
    const Handle<Camera> camera = Camera::Main();
    return camera ? camera->PixelSize() : 0;
}

void MeshBuilder::Clear() {
    MeshBuilderBase::Clear();
    mesh.Clear();
}

} // namespace Kovalt::inline Shapes
