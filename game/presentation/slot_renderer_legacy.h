#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/sides.h"
#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"
#include "engine/drawing/sorting.h"
#include "framework/spaces/space_object.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Kovalt::inline Engine {

class MeshRenderer;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Draws the area of a set of grid cells from pieces of a texture: a quad fills each cell, border
// quads run along the outline and corner quads sit at its outer and inner corners, each textured
// from its own rectangle. The second texture channel of a fill vertex is (-1, 0), which a framed
// material paints with its main texture, and that of a piece the corner of its rectangle, which
// it paints with its second texture. It builds its mesh in the first frame after a change.
//
// A cell is 0.7 units, cell (x, y) spanning x to x + 1 cells; offsets and sizes count cells.
class SlotRendererLegacy final : public SpaceObject {
public:
    static constexpr float cellSize = .7f;
    static constexpr std::string_view meshSuffix = "_SRMesh";

    static void Describe(FieldTable<SlotRendererLegacy>& table);

    // A present cell changes nothing.
    void AddSlot(int2 slot);
    void AddSlots(std::span<const int2> cells);
    void Rebuild() { isDirty = true; }
    // Takes the cells as they come. A build draws a repeated cell once.
    void Rebuild(std::span<const int2> cells);
    // Forgets the cells and empties the mesh at once. A build that is due still comes.
    void Clear();
    // Twelve cells in four rows: two full rows with a cell left out between them, and one cell
    // on top. Between them they show every kind of piece.
    void Test();
    void RebuildImmediate();

    bool IsDirty() const { return isDirty; }
    const std::vector<int2>& Slots() const { return slots; }
    // Empty until the first build or clearing.
    const Mesh& BuiltMesh() const;
    const std::string& MeshName() const { return meshName; }

    // The rectangle of the piece at a corner, outer or inner; raises ArgumentError for a straight
    // side.
    const Rect& CornerRect(Side side, bool outer) const;
    // The rectangle of a straight side; raises ArgumentError for any other. A piece takes the
    // rectangle of the side opposite to its own.
    const Rect& BorderRect(Side side) const;
    // The size field of a straight side, 0 for any other.
    float BorderSize(Side side) const;

    std::shared_ptr<const Material> material;
    bool rewriteMaterial = false;
    Color color = Color::white;
    SortingLayerAndOrder sorting;
    float offsetLeft = 0;
    float offsetRight = 0;
    float offsetTop = 0;
    float offsetBottom = 0;
    float sizeLeft = 0;
    float sizeRight = 0;
    float sizeTop = 0;
    float sizeBottom = 0;
    // Whether the cells are filled.
    bool innerMesh = true;
    // Texture rectangles. An outer corner at the top right takes oBR, at the top left oBL, at the
    // bottom right oTR and at the bottom left oTL; an inner corner at the top right takes iTL, at
    // the top left iTR, at the bottom right iBL and at the bottom left iBR. A border piece on the
    // right takes BL, on the left BR, at the top BB and at the bottom BT.
    Rect oTL;
    Rect oTR;
    Rect oBL;
    Rect oBR;
    Rect iTL;
    Rect iTR;
    Rect iBL;
    Rect iBR;
    Rect BL;
    Rect BR;
    Rect BB;
    Rect BT;

private:
    struct Build;

    void Update() override;
    // The mesh renderer of its own object, added when it has none.
    MeshRenderer& OwnRenderer();
    Mesh& MakeMesh();

    std::vector<int2> slots;
    std::optional<Mesh> mesh;
    std::string meshName;
    bool isDirty = false;
};

} // namespace KMatchThree::inline Core
