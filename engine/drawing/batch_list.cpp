/*
 * Builds the vertex and index lists of a frame. For each mesh, BatchFor looks back from the newest
 * batch for one of the same state, and Add appends the mesh to that batch or to a new one. All
 * batches index one shared vertex list.
 */
#include "engine/drawing/batch_list.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// Bounds the work per mesh. A match further back is missed, which costs a draw call but leaves the
// picture the same.
constexpr std::size_t batchesSearched = 12;

} // namespace

void BatchList::Clear() {
    vertices.clear();
    batchCount = 0;
    heldTextures.clear();
}

void BatchList::Add(const Mesh& mesh, const Rect& bounds, const DrawState& state) {
    Batch& batch = BatchFor(bounds, state);
    batch.covered.push_back(bounds);
    // Read before the insertion below, since mesh indices count from 0: with 4 vertices already
    // stored, index 2 becomes 6.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const std::uint32_t index : mesh.indices)
        batch.indices.push_back(first + index);
    vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
}

BatchList::Batch& BatchList::BatchFor(const Rect& bounds, const DrawState& state) {
    const auto overlaps = [&](const Rect& other) { return other.Overlaps(bounds); };
    for (std::size_t back = 1; back <= std::min(batchCount, batchesSearched); ++back) {
        Batch& batch = batches[batchCount - back];
        if (batch.state == state)
            return batch;
        // The mesh must be painted over this batch, so joining an earlier one would put it
        // underneath.
        if (std::any_of(batch.covered.rbegin(), batch.covered.rend(), overlaps))
            break;
    }

    for (const Texture* const texture : {state.mainTexture, state.secondTexture})
        if (texture)
            heldTextures.push_back(texture->shared_from_this());
    if (batchCount == batches.size())
        batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.state = state;
    batch.indices.clear();
    batch.covered.clear();
    return batch;
}

} // namespace Kovalt::inline Engine
