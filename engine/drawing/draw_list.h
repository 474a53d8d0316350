#pragma once

#include "engine/drawing/batch_list.h"
#include "engine/drawing/sprite_mesh.h"

namespace Kovalt::inline Engine {

// How a mesh is to be painted.
struct DrawStyle {
    // Null is the default material.
    const Material* material = nullptr;
    // Takes the place of the material's main texture.
    const Texture* texture = nullptr;
    // Multiplies the colours of the vertices.
    Color tint = Color::white;
};

// What one camera shows, from back to front. It leaves out what is off screen or transparent, and
// needs no OpenGL.
//
// Colours, texture scales and clipping are all worked into the vertices here, so none of them costs
// a draw call. The batches hold positions from -1 to 1 and premultiplied colours, in which additive
// light is colour without alpha.
class DrawList {
public:
    // Empties the list. `worldToView` takes what the camera sees to the square from -1 to 1.
    void Begin(const glm::mat4& worldToView);

    // Every `transform` leads from the given coordinates to the world.
    void Add(const Mesh& mesh, const glm::mat4& transform, const DrawStyle& style = {});
    void AddSprite(const Sprite& sprite, const SpritePlacement& placement,
                   const glm::mat4& transform, DrawStyle style = {});
    // Whether anything inside `area` could show, for those who can save work by asking.
    bool IsVisible(const Rect& area, const glm::mat4& transform) const;

    // Until the matching PopClip, only what lies inside `area` and all earlier clips is drawn. An
    // area that is turned on the screen counts as the upright rectangle around it.
    void PushClip(const Rect& area, const glm::mat4& transform);
    void PopClip();

    // Ends all clips, and sets how what follows uses the stencil buffer.
    void BeginRenderer(StencilUse use);
    const BatchList& Result() const { return batches; }

private:
    Rect VisibleArea() const;
    bool PlaceVertices(const Mesh& mesh, const glm::mat4& transform);
    bool PaintVertices(const Material& material, Color tint);
    void TakeTriangles(const Mesh& mesh);
    void ClipTriangles();

    glm::mat4 view{1};
    std::vector<Rect> clips;
    StencilUse stencil = StencilUse::None;
    BatchList batches;

    // The mesh on its way into a batch, and two more that are kept only for their memory.
    Mesh staged;
    Mesh clipped;
    Mesh spriteMesh;
};

} // namespace Kovalt::inline Engine
