#pragma once

#include "engine/drawing/mesh.h"
#include "engine/drawing/renderer.h"

namespace Kovalt::inline Engine {

// Draws a mesh of its own with its material. The mesh may be changed at any time.
class MeshRenderer final : public Renderer {
public:
    static void Describe(FieldTable<MeshRenderer>& table);

    Rect Bounds() const override;
    bool IsBlank() const override { return mesh.IsEmpty() || color.a <= 0; }
    void Draw(DrawList& list, const Camera& camera) override;

    Mesh mesh;
    Color color = Color::white;
};

} // namespace Kovalt::inline Engine
