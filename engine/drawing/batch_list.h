#pragma once

#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"

namespace Kovalt::inline Engine {

// What triangles have to do with the stencil buffer, which is clear wherever no mask is in force.
enum class StencilUse {
    None,
    // These two paint nothing. Mark leaves out the pixels whose alpha is below uv1.x.
    Mark,
    Erase,
    WhereMarked,
    WhereClear,
};

// All that the triangles of one draw call must share.
struct DrawState {
    Shading shading = Shading::Plain;
    StencilUse stencil = StencilUse::None;
    const Texture* mainTexture = nullptr;
    const Texture* secondTexture = nullptr;

    bool operator==(const DrawState&) const = default;
};

// Gathers meshes into as few draw calls as give the same picture: a mesh joins an earlier batch of
// its own state when it overlaps nothing that is drawn in between.
class BatchList {
public:
    struct Batch {
        DrawState state;
        std::vector<std::uint32_t> indices;
        // The bounds of each of its meshes.
        std::vector<Rect> covered;
    };

    // Keeps its memory, for the next frame.
    void Clear();
    // Every index of `mesh` must be valid.
    void Add(const Mesh& mesh, const Rect& bounds, const DrawState& state);

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const Batch> Batches() const { return {batches.data(), batchCount}; }

private:
    Batch& BatchFor(const Rect& bounds, const DrawState& state);

    std::vector<Vertex> vertices;
    // Those from `batchCount` on are spare.
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    // A renderer may drop a texture before its batch is drawn.
    std::vector<std::shared_ptr<const Texture>> heldTextures;
};

} // namespace Kovalt::inline Engine
