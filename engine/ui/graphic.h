#pragma once

#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"
#include "engine/scene/component.h"

namespace Kovalt::inline Engine {

class DrawList;

// Something that a canvas draws in the rectangle of its object, and that pointers can hit there.
class Graphic : public Component {
public:
    static void Describe(FieldTable<Graphic>& table);

    // Its rectangle in the object's own coordinates; empty when the object has none.
    Rect Area() const;

    // `opacity` is that of the groups above it. Never called with drawing off, so it must change
    // nothing that the game can read. A graphic of more than one texture overrides it.
    virtual void Draw(DrawList& list, float opacity);

    // Multiplies the colours of the mesh.
    Color color = Color::white;
    // Null is the default material.
    std::shared_ptr<const Material> material;
    // Even while it is transparent. Otherwise pointers go through to what lies behind.
    bool takesPointers = true;

protected:
    // Adds triangles in the object's own coordinates to an empty mesh. It is called before drawing,
    // and only when the area has changed or SetMeshDirty was called.
    virtual void FillMesh(Mesh&) const {}
    // Null leaves the texture to the material.
    virtual const Texture* MainTexture() const { return nullptr; }

    void SetMeshDirty() { filledArea.reset(); }
    Color Tint(float opacity) const { return color * Color(1, 1, 1, opacity); }

private:
    Mesh mesh;
    std::optional<Rect> filledArea;
};

} // namespace Kovalt::inline Engine
