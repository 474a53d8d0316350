/*
 * Turns the cells in `slots` into a mesh: a square per distinct cell, drawn only if `innerMesh` is
 * set, and textured strips and corner pieces along the open edges. Adding or replacing cells marks
 * the component dirty, and Update then runs RebuildImmediate, which works in a temporary Build and
 * hands the result to the MeshRenderer. The steps of Build depend on their order: corners are
 * shared, then split or bridged where cells touch diagonally, then inset, and only then are the
 * pieces placed against them. Corners are held as indices into one `points` list, whose order
 * becomes the vertex order.
 */
#include "game/presentation/slot_renderer_legacy.h"

#include "engine/drawing/mesh_renderer.h"
#include "engine/scene/field_table.h"
#include "game/presentation/slot_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace KMatchThree::inline Core {
namespace {

// Cannot be a real index, as those start at 0. In a finished build only the corners that AddBridge
// leaves unset still hold it.
constexpr int none = -1;
// The second texture coordinates of a fill vertex, which a framed material reads as "no piece".
constexpr Vector2 fillMark{-1, 0};

// True if the two share a bit. The steps below need a separate bit for each of the eight
// directions: were TopRight made of Top and Right, a cell with only an upper neighbour would seem
// to have a diagonal one too.
bool Holds(Side mask, Side side) {
    return (static_cast<int>(mask) & static_cast<int>(side)) != 0;
}

Side Without(Side mask, Side side) {
    return static_cast<Side>(static_cast<int>(mask) & ~static_cast<int>(side));
}

// A pair brings the ordering that std::map and std::set need for their keys.
std::pair<int, int> KeyOf(int2 cell) {
    return {cell.X(), cell.Y()};
}

} // namespace

// The records of one build. Faces address their corners by index in `points`, none when missing.
struct SlotRendererLegacy::Build {
    struct Point {
        Vector2 position;
        Vector2 uv2 = fillMark;
    };

    struct Face {
        int sortID = 0;
        int bl = none;
        int br = none;
        int tl = none;
        int tr = none;
        bool visible = true;

        // Meant for slanted sides: a straight one falls through to `bl`.
        int& Corner(Side side) {
            switch (side) {
            case Side::TopRight: return tr;
            case Side::TopLeft: return tl;
            case Side::BottomRight: return br;
            default: return bl;
            }
        }
        // The two corners of an edge.
        std::array<int, 2> Edge(Side side) const {
            switch (side) {
            case Side::Left: return {bl, tl};
            case Side::Right: return {br, tr};
            case Side::Top: return {tr, tl};
            default: return {bl, br};
            }
        }
    };

    struct Cell {
        int2 coord;
        Face face;
        // The neighbouring cells that are present.
        Side near = Side::Null;
        int sortID = 0;
    };

    // `outer` matters only on slanted sides, where it picks the texture rectangle; straight pieces
    // ignore it.
    struct Border {
        Cell* cell;
        Side side;
        bool outer;
    };

    const SlotRendererLegacy& shape;
    std::vector<Point> points;
    // Deques, so that borders may point at their cells.
    std::deque<Cell> cells;
    // Kept apart from `cells` because AddBridge runs while BridgeDiagonalTouches walks that deque,
    // and growing a deque invalidates its iterators. Assemble does not read bridges, so their
    // missing corners never become mesh indices.
    std::deque<Cell> bridges;
    std::map<std::pair<int, int>, Cell*> byCoord;
    std::vector<Border> borders;
    std::vector<Face> pieces;

    // One inset above zero is enough to pull two touching cells apart at their common corner.
    bool AnyOffset() const {
        return shape.offsetLeft > 0 || shape.offsetRight > 0 || shape.offsetTop > 0 ||
               shape.offsetBottom > 0;
    }

    // Stricter than the negation of AnyOffset: a negative offset fails both tests, and then
    // diagonal touches are neither split nor bridged.
    bool NoOffset() const {
        return shape.offsetLeft == 0 && shape.offsetRight == 0 && shape.offsetTop == 0 &&
               shape.offsetBottom == 0;
    }

    int AddPoint(Vector2 position) {
        points.push_back({position});
        return static_cast<int>(points.size()) - 1;
    }

    static Vector2 Corner(int x, int y) {
        return {static_cast<float>(x) * cellSize, static_cast<float>(y) * cellSize};
    }

    void MakeCells() {
        // Filled before the main loop, since a neighbour may come later in `slots` than the cell
        // that asks for it.
        std::set<std::pair<int, int>> present;
        for (const int2 slot : shape.slots)
            present.insert(KeyOf(slot));
        for (const int2 slot : shape.slots) {
            // Repeats are dropped here, because Rebuild takes the cells as given.
            if (byCoord.contains(KeyOf(slot)))
                continue;
            Cell& cell = cells.emplace_back();
            cell.coord = slot;
            // Grows to the right and falls by 100 per row: (3, 1) gets -97, (0, 1) gets -100 and
            // (3, 2) gets -197, so row 2 sorts before row 1. Rows stay apart only while the x
            // values span less than 100.
            cell.sortID = slot.X() - 100 * slot.Y();
            for (const Side side : Sides::all)
                if (present.contains(KeyOf(slot + side)))
                    cell.near |= side;
            cell.face.sortID = cell.sortID;
            cell.face.visible = shape.innerMesh;
            const int x = slot.X();
            const int y = slot.Y();
            cell.face.bl = AddPoint(Corner(x, y));
            cell.face.br = AddPoint(Corner(x + 1, y));
            cell.face.tl = AddPoint(Corner(x, y + 1));
            cell.face.tr = AddPoint(Corner(x + 1, y + 1));
            byCoord[KeyOf(slot)] = &cell;
        }
    }

    // Corners at one position become one point, in the order in which they first appear.
    void ShareCorners() {
        std::vector<Point> shared;
        // Comparing floats exactly works because Corner computes equal grid coordinates to equal
        // values. Two cells side by side bring eight corners and leave six points.
        std::map<std::pair<float, float>, int> byPosition;
        for (Cell& cell : cells)
            for (int* corner : {&cell.face.bl, &cell.face.br, &cell.face.tl, &cell.face.tr}) {
                const Vector2 at = points[static_cast<std::size_t>(*corner)].position;
                const auto [found, added] =
                    byPosition.try_emplace({at.x, at.y}, static_cast<int>(shared.size()));
                if (added)
                    shared.push_back({at});
                *corner = found->second;
            }
        // Indices into the old list are void from here on; the loop has already rewritten those of
        // the cells.
        points = std::move(shared);
    }

    Cell* CellAt(int2 coord) const {
        const auto found = byCoord.find(KeyOf(coord));
        return found == byCoord.end() ? nullptr : found->second;
    }

    // Whether the cell touches the one at `diagonal` only at that corner.
    static bool TouchesOnlyAt(const Cell& cell, Side diagonal) {
        // With cells (0, 0) and (1, 1) but neither (1, 0) nor (0, 1), this holds for TopRight of
        // the first and BottomLeft of the second. Both cells ask about the same two empty places,
        // so they always agree.
        return Holds(cell.near, diagonal) && !Holds(cell.near, Sides::Horizontal(diagonal)) &&
               !Holds(cell.near, Sides::Vertical(diagonal));
    }

    // An inset moves a corner that two cells only touch at once for each of them, so each takes a
    // copy of its own.
    void SplitDiagonalTouches() {
        // Looking at the upper diagonals alone finds each touching pair once, from its lower cell.
        for (Cell& cell : cells)
            for (const Side diagonal : {Side::TopRight, Side::TopLeft}) {
                if (!TouchesOnlyAt(cell, diagonal))
                    continue;
                int& corner = cell.face.Corner(diagonal);
                const Point copy = points[static_cast<std::size_t>(corner)];
                points.push_back(copy);
                corner = static_cast<int>(points.size()) - 1;
                // Both cells forget each other, so MakeBorders gives each an outer corner there
                // and MakeStraightPieces runs their strips to the full length.
                cell.near = Without(cell.near, diagonal);
                if (Cell* const other = CellAt(cell.coord + diagonal))
                    other->near = Without(other->near, Sides::Mirror(diagonal));
            }
    }

    void MakeBorders() {
        for (Cell& cell : cells)
            for (const Side side : Sides::all) {
                if (Holds(cell.near, side))
                    continue;
                // With just one of the two adjacent neighbours present, the outline runs straight
                // past this corner, so it needs no corner piece.
                if (Sides::IsSlanted(side) && Holds(cell.near, Sides::Rotate(side, 1)) !=
                                                  Holds(cell.near, Sides::Rotate(side, -1)))
                    continue;
                // On a slanted side both adjacent neighbours are now present or both absent, so
                // testing one of them is enough: absent makes an outer corner, present an inner
                // one.
                borders.push_back({&cell, side, !Holds(cell.near, Sides::Rotate(side, 1))});
            }
    }

    // Two cells that touch at a corner get an inner corner piece on each of the two cells that
    // would join them. Those cells are not drawn, and sort with the cell whose corner it is.
    void BridgeDiagonalTouches() {
        for (Cell& cell : cells) {
            // For cells (0, 0) and (1, 1) the shared corner is `tr` of the first. The bridges
            // stand at (1, 0) and (0, 1), and their pieces extend from that corner up-left and
            // down-right, into the two empty places.
            if (TouchesOnlyAt(cell, Side::TopRight)) {
                const int corner = cell.face.tr;
                AddBridge(cell, cell.coord + Side::Right, Side::TopLeft, corner);
                AddBridge(cell, cell.coord + Side::Top, Side::BottomRight, corner);
            }
            if (TouchesOnlyAt(cell, Side::TopLeft)) {
                const int corner = cell.face.tl;
                AddBridge(cell, cell.coord + Side::Left, Side::TopRight, corner);
                AddBridge(cell, cell.coord + Side::Top, Side::BottomLeft, corner);
            }
        }
    }

    void AddBridge(const Cell& bridged, int2 coord, Side side, int corner) {
        Cell& bridge = bridges.emplace_back();
        bridge.coord = coord;
        bridge.sortID = bridged.sortID;
        bridge.face.sortID = bridged.sortID;
        bridge.face.visible = false;
        // The other three corners stay `none`; MakeCornerPieces reads only the one on the border's
        // side.
        bridge.face.Corner(side) = corner;
        borders.push_back({&bridge, side, false});
    }

    void Inset() {
        for (const Side side : Sides::straight) {
            // Neighbouring cells share corners, so without this set the point between two open
            // tops would sink twice. It starts afresh for each side, because a corner of the
            // outline may have to move both horizontally and vertically.
            std::set<int> moved;
            for (const Border& border : borders)
                if (border.side == side)
                    for (const int corner : border.cell->face.Edge(side))
                        if (corner != none && moved.insert(corner).second)
                            MoveInward(points[static_cast<std::size_t>(corner)].position, side);
        }
    }

    void MoveInward(Vector2& position, Side side) const {
        switch (side) {
        case Side::Right: position.x -= shape.offsetRight * cellSize; break;
        case Side::Left: position.x += shape.offsetLeft * cellSize; break;
        case Side::Top: position.y -= shape.offsetTop * cellSize; break;
        default: position.y += shape.offsetBottom * cellSize; break;
        }
    }

    // A piece of that size about the centre, its corners on the corners of the rectangle.
    Face& AddPiece(int sortID, Vector2 center, Vector2 size, const Rect& uv) {
        // The reference lasts only until the next AddPiece, which may reallocate `pieces`.
        Face& face = pieces.emplace_back();
        face.sortID = sortID;
        const Vector2 half = size / 2.f;
        const auto add = [&](Vector2 step, Vector2 uvCorner) {
            const int index = AddPoint(center + step * half);
            // Replaces the fill mark that AddPoint leaves. Pieces get points of their own, so
            // moving their ends later does not disturb the cells.
            points.back().uv2 = uvCorner;
            return index;
        };
        face.bl = add({-1, -1}, uv.Min());
        face.br = add({1, -1}, {uv.Max().x, uv.Min().y});
        face.tl = add({-1, 1}, {uv.Min().x, uv.Max().y});
        face.tr = add({1, 1}, uv.Max());
        return face;
    }

    void MakeCornerPieces() {
        for (const Side side : Sides::slanted) {
            const float width = Sides::X(side) < 1 ? shape.sizeLeft : shape.sizeRight;
            const float height = Sides::Y(side) < 1 ? shape.sizeBottom : shape.sizeTop;
            // A corner piece needs both extents: with `sizeLeft` at 0, both left corners vanish
            // and the right ones remain.
            if (width == 0 || height == 0)
                continue;
            const Vector2 size = Vector2(width, height) * cellSize;
            for (const Border& border : borders) {
                const int corner = border.side == side ? border.cell->face.Corner(side) : none;
                if (corner == none)
                    continue;
                // Copied, not referenced, because AddPiece grows `points`.
                const Vector2 at = points[static_cast<std::size_t>(corner)].position;
                AddPiece(border.cell->sortID, at + Sides::ToVector2(side) * size / 2.f, size,
                         shape.CornerRect(side, border.outer));
            }
        }
    }

    // How far a piece of `side` stops short where the outline turns past its end.
    float PullBack(Side end) const {
        // The size is that of the opposite side because the strip met there belongs to the
        // diagonal neighbour. For a top strip of (0, 0) with (1, 1) present, that is the left
        // strip of (1, 1): with `sizeLeft` at 0.2, the right end moves back by 0.2 of a cell.
        switch (end) {
        case Side::Right: return -shape.sizeLeft * cellSize;
        case Side::Left: return shape.sizeRight * cellSize;
        case Side::Top: return -shape.sizeBottom * cellSize;
        default: return shape.sizeTop * cellSize;
        }
    }

    void MakeStraightPieces() {
        for (const Side side : Sides::straight) {
            const float thickness = shape.BorderSize(side) * cellSize;
            if (thickness == 0)
                continue;
            const bool across = side == Side::Top || side == Side::Bottom;
            for (const Border& border : borders) {
                if (border.side != side)
                    continue;
                const Cell& cell = *border.cell;
                const auto [first, second] = cell.face.Edge(side);
                const Vector2 p0 = points[static_cast<std::size_t>(first)].position;
                const Vector2 p1 = points[static_cast<std::size_t>(second)].position;
                // Measured between the inset corners, so a strip shrinks with its cell. Edge gives
                // the two in no fixed direction, hence the absolute value.
                const Vector2 size = across ? Vector2(std::abs(p0.x - p1.x), thickness)
                                            : Vector2(thickness, std::abs(p0.y - p1.y));
                const Vector2 center = (p0 + p1) / 2.f + Sides::ToVector2(side) * thickness / 2.f;
                // The rectangle is asked for by the opposite side: a strip along the top of a cell
                // uses `BB`.
                Face& piece =
                    AddPiece(cell.sortID, center, size, shape.BorderRect(Sides::Mirror(side)));
                for (const int turn : {-1, 1}) {
                    // A diagonal neighbour beyond the end means an inner corner, whose piece fills
                    // the gap left here. Otherwise the strip keeps its full length.
                    if (!Holds(cell.near, Sides::Rotate(side, turn)))
                        continue;
                    // Two steps turn a straight side into the next straight one, which is the end
                    // of the strip on that side.
                    const Side end = Sides::Rotate(side, 2 * turn);
                    for (const int corner : piece.Edge(end)) {
                        Vector2& position = points[static_cast<std::size_t>(corner)].position;
                        (across ? position.x : position.y) += PullBack(end);
                    }
                }
            }
        }
    }

    void Assemble(Mesh& mesh) const {
        const Color32 color(shape.color);
        // Every point becomes a vertex at its own index, even those of hidden faces, so face
        // corners serve as mesh indices unchanged.
        for (const Point& point : points)
            mesh.vertices.push_back({.position = point.position,
                                     .color = color,
                                     .uv0 = point.position / cellSize,
                                     .uv1 = point.uv2});
        // Cells go in before pieces, and the sort is stable, so the pieces of a cell are drawn
        // after its square.
        std::vector<const Face*> faces;
        for (const Cell& cell : cells)
            faces.push_back(&cell.face);
        for (const Face& piece : pieces)
            faces.push_back(&piece);
        // Upper rows first, so that lower ones lie over them.
        std::ranges::stable_sort(faces, {}, &Face::sortID);
        for (const Face* face : faces)
            if (face->visible)
                for (const int corner :
                     {face->br, face->bl, face->tl, face->tl, face->tr, face->br})
                    mesh.indices.push_back(static_cast<std::uint32_t>(corner));
    }
};

void SlotRendererLegacy::Describe(FieldTable<SlotRendererLegacy>& table) {
    table.Field("material", &SlotRendererLegacy::material);
    table.Field("rewriteMaterial", &SlotRendererLegacy::rewriteMaterial);
    table.Field("color", &SlotRendererLegacy::color);
    table.Field("sorting", &SlotRendererLegacy::sorting);
    table.Field("offsetLeft", &SlotRendererLegacy::offsetLeft);
    table.Field("offsetRight", &SlotRendererLegacy::offsetRight);
    table.Field("offsetTop", &SlotRendererLegacy::offsetTop);
    table.Field("offsetBottom", &SlotRendererLegacy::offsetBottom);
    table.Field("sizeLeft", &SlotRendererLegacy::sizeLeft);
    table.Field("sizeRight", &SlotRendererLegacy::sizeRight);
    table.Field("sizeTop", &SlotRendererLegacy::sizeTop);
    table.Field("sizeBottom", &SlotRendererLegacy::sizeBottom);
    table.Field("innerMesh", &SlotRendererLegacy::innerMesh);
    table.Field("oTL", &SlotRendererLegacy::oTL);
    table.Field("oTR", &SlotRendererLegacy::oTR);
    table.Field("oBL", &SlotRendererLegacy::oBL);
    table.Field("oBR", &SlotRendererLegacy::oBR);
    table.Field("iTL", &SlotRendererLegacy::iTL);
    table.Field("iTR", &SlotRendererLegacy::iTR);
    table.Field("iBL", &SlotRendererLegacy::iBL);
    table.Field("iBR", &SlotRendererLegacy::iBR);
    table.Field("BL", &SlotRendererLegacy::BL);
    table.Field("BR", &SlotRendererLegacy::BR);
    table.Field("BB", &SlotRendererLegacy::BB);
    table.Field("BT", &SlotRendererLegacy::BT);
    table.Method("Test", &SlotRendererLegacy::Test);
    // Rebuild can also be called with cells, so a lambda picks the call without them.
    table.Method("Rebuild", [](SlotRendererLegacy& self) { self.Rebuild(); });
    table.Method("Clear", &SlotRendererLegacy::Clear);
}

// A cell already held changes nothing and causes no build. The search is linear, so adding many
// cells costs quadratic time.
void SlotRendererLegacy::AddSlot(int2 slot) {
    if (std::ranges::find(slots, slot) != slots.end())
        return;
    slots.push_back(slot);
    isDirty = true;
}

void SlotRendererLegacy::AddSlots(std::span<const int2> cells) {
    for (const int2 cell : cells)
        AddSlot(cell);
}

// Repeats are kept in `slots` and skipped by MakeCells. The span must not view `slots` itself,
// which assign overwrites.
void SlotRendererLegacy::Rebuild(std::span<const int2> cells) {
    slots.assign(cells.begin(), cells.end());
    isDirty = true;
}

// Takes effect at once instead of waiting for Update. MakeMesh comes first because it creates the
// mesh that the next line dereferences.
void SlotRendererLegacy::Clear() {
    slots.clear();
    MakeMesh().Clear();
    OwnRenderer().mesh = *mesh;
}

// Only marks the shape for building; the mesh follows with the next Update.
void SlotRendererLegacy::Test() {
    Rebuild(SlotRenderer::testShape);
}

void SlotRendererLegacy::RebuildImmediate() {
    // First, so that a build that raises is not tried again in every frame.
    isDirty = false;
    Mesh& built = MakeMesh();
    built.Clear();
    Build build{.shape = *this};
    build.MakeCells();
    build.ShareCorners();
    // Has to follow ShareCorners, which would merge the copies again, and precede MakeBorders,
    // which reads the neighbour masks changed here.
    if (build.AnyOffset())
        build.SplitDiagonalTouches();
    build.MakeBorders();
    if (build.NoOffset())
        build.BridgeDiagonalTouches();
    // Pieces are placed from the corner positions, so the corners must have settled before the
    // next two steps.
    build.Inset();
    build.MakeCornerPieces();
    build.MakeStraightPieces();
    build.Assemble(built);

    MeshRenderer& renderer = OwnRenderer();
    renderer.mesh = built;
    // If the flag is off, the renderer keeps the material it has.
    if (rewriteMaterial)
        renderer.SetSharedMaterial(material);
    renderer.sorting = sorting;
}

// Before the first build or Clear this is one empty mesh common to all instances. Later it is the
// component's own mesh, which the next build changes in place.
const Mesh& SlotRendererLegacy::BuiltMesh() const {
    static const Mesh empty;
    return mesh ? *mesh : empty;
}

// The field names do not follow the side: outer corners swap top and bottom, so TopRight gives
// `oBR`, while inner ones swap left and right, so TopRight gives `iTL`. A straight side throws.
const Rect& SlotRendererLegacy::CornerRect(Side side, bool outer) const {
    switch (side) {
    case Side::TopRight: return outer ? oBR : iTL;
    case Side::TopLeft: return outer ? oBL : iTR;
    case Side::BottomRight: return outer ? oTR : iBL;
    case Side::BottomLeft: return outer ? oTL : iBR;
    default: throw ArgumentError("The side is straight");
    }
}

// Takes the side as named, since the caller has already mirrored it. A slanted side throws.
const Rect& SlotRendererLegacy::BorderRect(Side side) const {
    switch (side) {
    case Side::Right: return BR;
    case Side::Left: return BL;
    case Side::Top: return BT;
    case Side::Bottom: return BB;
    default: throw ArgumentError("The side is not straight");
    }
}

// In fractions of a cell; callers multiply by `cellSize`. A zero makes MakeStraightPieces skip
// that side.
float SlotRendererLegacy::BorderSize(Side side) const {
    switch (side) {
    case Side::Right: return sizeRight;
    case Side::Left: return sizeLeft;
    case Side::Top: return sizeTop;
    case Side::Bottom: return sizeBottom;
    default: return 0;
    }
}

// However many changes came since the last call, they cost one build.
void SlotRendererLegacy::Update() {
    if (isDirty)
        RebuildImmediate();
}

// Adds the renderer on first need, so the object may start without one.
MeshRenderer& SlotRendererLegacy::OwnRenderer() {
    if (const Handle<MeshRenderer> found = GetMeshFilter())
        return *found;
    return Object().AddComponent<MeshRenderer>();
}

// Creates the mesh once and reuses it, so callers must clear it before filling. The name is taken
// at creation and does not follow a later renaming of the object.
Mesh& SlotRendererLegacy::MakeMesh() {
    if (!mesh) {
        mesh.emplace();
        meshName = Object().name + std::string(meshSuffix);
    }
    return *mesh;
}

} // namespace KMatchThree::inline Core
