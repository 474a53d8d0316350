/*
 * Reads meshes from data, appends quads to them and finds the bounds of a transformed rectangle.
 * Read takes the number of vertices from the positions, which are required, and holds the other
 * channels and the triangle corners to it.
 */
#include "engine/drawing/mesh.h"

#include "engine/scene/field_codec.h"

#include <glm/common.hpp>

namespace Kovalt::inline Engine {
namespace {

// Without a list the vertices keep their defaults, such as white. T is the type that is read and
// may differ from the member's: colours are read as Color and stored as Color32.
template <class T, class Field>
void ReadChannel(const DataNode* list, std::vector<Vertex>& vertices, Field Vertex::* field) {
    if (!list)
        return;
    if (list->Items().size() != vertices.size())
        list->Fail("Expected one value for each position");
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i].*field = ReadValue<T>(list->Items()[i]);
}

} // namespace

Mesh Mesh::Read(const DataNode& node) {
    node.AllowKeys({"positions", "colors", "uv0", "uv1", "triangles"});
    Mesh mesh;
    mesh.vertices.resize(node.At("positions").Items().size());
    ReadChannel<Vector2>(node.Find("positions"), mesh.vertices, &Vertex::position);
    ReadChannel<Color>(node.Find("colors"), mesh.vertices, &Vertex::color);
    ReadChannel<Vector2>(node.Find("uv0"), mesh.vertices, &Vertex::uv0);
    ReadChannel<Vector2>(node.Find("uv1"), mesh.vertices, &Vertex::uv1);

    for (const DataNode& triangle : node.At("triangles").Items()) {
        if (triangle.Items().size() != 3)
            triangle.Fail("Expected three corners");
        for (const DataNode& corner : triangle.Items()) {
            // With 4 positions, 0 to 3 are valid.
            if (corner.Int() < 0 || corner.Int() >= std::ssize(mesh.vertices))
                corner.Fail("There is no position " + corner.Text());
            mesh.indices.push_back(corner.Int());
        }
    }
    return mesh;
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // The two triangles share the diagonal from a to c: after 4 earlier vertices they are 4, 5, 6
    // and 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
    const auto corner = [&](Vector2 at) {
        return Vertex{area.Min() + area.Size() * at, color, uv.Min() + uv.Size() * at};
    };
    AddQuad(corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1}));
}

Rect BoundsOf(const Rect& area, const glm::mat4& transform) {
    const Vector2 center = transform * Vector4(area.Center(), 0, 1);
    // Absolute extents make turned and mirrored axes add up: a square of side 2 turned by 45
    // degrees reaches 0.71 + 0.71 from its centre and becomes about 2.83 wide.
    const Vector2 half = glm::abs(Vector2(transform[0]) * area.width / 2.f) +
                         glm::abs(Vector2(transform[1]) * area.height / 2.f);
    return Rect::FromCorners(center - half, center + half);
}

} // namespace Kovalt::inline Engine
