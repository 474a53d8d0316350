/*
 * Builds one mesh over a set of grid cells, with borders and rounded corners where the set ends.
 * FillMesh turns the stored points into lookup keys, limits the radii and derives the border
 * width, then runs the steps of Build in a fixed order: faces, shared corners, inset, border
 * strips, corner fans. Neighbouring faces and the strips on them hold the same Point objects, so
 * moving a corner once moves it for all its holders. Vertices of faces and strips are written
 * last, when their points have stopped moving. The public calls change the points or the colour
 * and then ask for a rebuild.
 */
#include "game/presentation/slot_renderer.h"

#include "base/utilities/vector_extensions.h"
#include "engine/scene/field_table.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace KMatchThree::inline Core {
namespace {

// Sides work as bit flags; one shared bit is enough.
bool Holds(Side mask, Side side) {
    return (static_cast<int>(mask) & static_cast<int>(side)) != 0;
}

// The key of a cell; distinct while the y coordinates of a set span less than 10000.
int KeyOf(int x, int y) {
    return x * 10000 + y;
}

float DeltaAngle(float from, float to) {
    // The shorter signed turn, above -180 and up to 180. From 350 to 10 the raw -340 wraps to 20;
    // from 0 to 270 it gives -90.
    float delta = to - from;
    delta = std::clamp(delta - std::floor(delta / 360) * 360, 0.f, 360.f);
    return delta > 180 ? delta - 360 : delta;
}

float MoveTowardsAngle(float current, float target, float step) {
    const float delta = DeltaAngle(current, target);
    // Within reach it returns the target itself rather than a sum, so AddFan can compare with it
    // for equality and its loop ends.
    if (-step < delta && delta < step)
        return target;
    if (std::abs(delta) <= step)
        return current + delta;
    return current + (delta >= 0 ? step : -step);
}

Vector2 Direction(float degrees) {
    return Rotate(Vector2(1, 0), degrees);
}

// A quarter circle about `center` from angle `from` to `to`, as triangles that all meet at `apex`.
void AddFan(MeshBuilderBase& builder, Color32 color, Vector2 apex, Vector2 center, float from,
            float to, float radius, int details) {
    // The apex takes this index, and each triangle of the fan starts from it.
    const int first = builder.CurrentVertCount();
    builder.AddVert(apex, color);
    // Equal angles leave a single arc vertex and therefore no triangle.
    if (from != to) {
        // The extra .1 degree keeps rounding from leaving a sliver at the end: 90 degrees in 3
        // details step by 30.1, giving arc vertices at 0, 30.1, 60.2 and 90. With 0 details the
        // step is infinite, and the fan becomes one triangle.
        const float step = std::abs(DeltaAngle(from, to) / static_cast<float>(details)) + .1f;
        float current = from;
        do {
            builder.AddVert(center + Direction(current) * radius, color);
            current = MoveTowardsAngle(current, to, step);
        } while (current != to);
    }
    // Added outside the loop with the exact end angle, so it falls on the strip end that the
    // caller computed from the same angle.
    builder.AddVert(center + Direction(to) * radius, color);
    for (int arc = first + 1; arc + 1 < builder.CurrentVertCount(); ++arc)
        builder.AddTriangle(first, arc, arc + 1);
}

} // namespace

std::shared_ptr<SlotRenderer::Point> SlotRenderer::Face::GetPoint(Side side) const {
    switch (side) {
    case Side::TopRight: return tr;
    case Side::TopLeft: return tl;
    case Side::BottomRight: return br;
    case Side::BottomLeft: return bl;
    // Straight sides have no point of their own.
    default: return nullptr;
    }
}

void SlotRenderer::Face::SetPoint(Side side, std::shared_ptr<Point> point) {
    switch (side) {
    case Side::TopRight: tr = std::move(point); break;
    case Side::TopLeft: tl = std::move(point); break;
    case Side::BottomRight: br = std::move(point); break;
    case Side::BottomLeft: bl = std::move(point); break;
    default: break;
    }
}

// Makes both faces hold one and the same point. That of faceB wins over that of faceA, and a new
// one is made when neither has any.
void SlotRenderer::Face::PairPoints(Face& faceA, Side sideA, Face& faceB, Side sideB) {
    std::shared_ptr<Point> point = faceB.GetPoint(sideB);
    if (!point)
        point = faceA.GetPoint(sideA);
    if (!point)
        point = std::make_shared<Point>();
    faceA.SetPoint(sideA, point);
    faceB.SetPoint(sideB, point);
}

void SlotRenderer::Face::Fill(MeshBuilderBase& builder, Color32 color) const {
    const int first = builder.CurrentVertCount();
    // All four corners must be set by now. Both triangles share the diagonal from top left to
    // bottom right and wind the same way round.
    for (const Point* corner : {bl.get(), tl.get(), br.get(), tr.get()})
        builder.AddVert(corner->GetPosition(), color);
    builder.AddTriangle(first, first + 1, first + 2);
    builder.AddTriangle(first + 1, first + 3, first + 2);
}

// The faces and strips of one build, which shares their points.
struct SlotRenderer::Build {
    SlotRenderer& shape;
    MeshBuilderBase& builder;
    Color32 color;
    std::vector<std::unique_ptr<InnerMeshFace>> faces;
    // Plain pointers into faces; they stay valid while that vector grows, because each face is
    // allocated on its own.
    std::map<std::pair<int, int>, InnerMeshFace*> byCoord;
    std::vector<std::unique_ptr<BorderFace>> strips;

    InnerMeshFace* FaceAt(int2 coord) const {
        const auto found = byCoord.find({coord.X(), coord.Y()});
        return found == byCoord.end() ? nullptr : found->second;
    }

    // Null for a side with a neighbour, since such a side gets no strip. MakeCorners dereferences
    // the result, so MakeStrips has to run before it.
    BorderFace* StripOf(const InnerMeshFace* face, Side side) const {
        for (const auto& strip : strips)
            if (strip->innerMesh == face && strip->side == side)
                return strip.get();
        return nullptr;
    }

    void MakeFaces() {
        std::vector<int2> cells;
        // A repeated cell would otherwise be drawn twice, while byCoord could hold just one of its
        // faces.
        for (const int2 cell : shape.points)
            if (std::ranges::find(cells, cell) == cells.end())
                cells.push_back(cell);
        // Row by row from the lowest y, then by x: (3, 0) sorts as 3, before (0, 1) as 10000. The
        // order of the faces thus does not depend on the order of the input.
        std::ranges::stable_sort(cells, {}, [](int2 cell) { return cell.X() + cell.Y() * 10000; });
        for (const int2 cell : cells) {
            auto face = std::make_unique<InnerMeshFace>();
            face->coord = cell;
            // Records which neighbours exist, diagonal ones included; MakeCorners needs those to
            // recognise a notch.
            for (const Side side : Sides::all)
                if (std::ranges::find(shape.slotHash, KeyOf(cell.X() + Sides::X(side),
                                                            cell.Y() + Sides::Y(side))) !=
                    shape.slotHash.end())
                    face->fill |= side;
            byCoord[{cell.X(), cell.Y()}] = face.get();
            faces.push_back(std::move(face));
        }
    }

    void ShareCorners() {
        for (const auto& face : faces) {
            if (Holds(face->fill, Side::Right)) {
                // The set bit guarantees a face here, since the keys and the faces come from the
                // same points.
                InnerMeshFace& right = *FaceAt(face->CoordRight());
                Face::PairPoints(*face, Side::TopRight, right, Side::TopLeft);
                Face::PairPoints(*face, Side::BottomRight, right, Side::BottomLeft);
            }
            if (Holds(face->fill, Side::Top)) {
                InnerMeshFace& above = *FaceAt(face->CoordTop());
                Face::PairPoints(*face, Side::TopRight, above, Side::BottomRight);
                Face::PairPoints(*face, Side::TopLeft, above, Side::BottomLeft);
            }
            // Corners that no straight neighbour shares get a point of their own. Two cells that
            // touch only diagonally thus keep separate points and can be inset in opposite
            // directions.
            for (const Side corner : Sides::slanted)
                if (!face->GetPoint(corner))
                    face->SetPoint(corner, std::make_shared<Point>());
            const int x = face->coord.X();
            const int y = face->coord.Y();
            // Holders of a shared point write the same place: the top right of (0, 0) and the top
            // left of (1, 0) are both grid corner (1, 1).
            face->bl->position = shape.CoordToVector(x, y);
            face->br->position = shape.CoordToVector(x + 1, y);
            face->tl->position = shape.CoordToVector(x, y + 1);
            face->tr->position = shape.CoordToVector(x + 1, y + 1);
        }
    }

    void Inset() {
        // Leaves room for the border: with an offset of .1 and a border of .05 the face stops .15
        // inside the cell edge, and its strip reaches out to .1.
        const float inset = shape.offset + shape.borderSize;
        for (const auto& face : faces) {
            // Open sides alone move points, and shared points add up the results. With cells (0,
            // 0), (1, 0) and (0, 1), the cell to the right lowers the common corner and the cell
            // above shifts it left, so the notch is inset on both axes although (0, 0) writes
            // nothing to it.
            if (!Holds(face->fill, Side::Right))
                face->br->offset.x = face->tr->offset.x = -inset;
            if (!Holds(face->fill, Side::Left))
                face->bl->offset.x = face->tl->offset.x = inset;
            if (!Holds(face->fill, Side::Top))
                face->tl->offset.y = face->tr->offset.y = -inset;
            if (!Holds(face->fill, Side::Bottom))
                face->bl->offset.y = face->br->offset.y = inset;
        }
    }

    void MakeStrips() {
        for (const Side side : Sides::straight)
            for (const auto& face : faces) {
                if (Holds(face->fill, side))
                    continue;
                auto strip = std::make_unique<BorderFace>();
                strip->innerMesh = face.get();
                strip->side = side;
                const Side mirror = Sides::Mirror(side);
                // The strip's inner edge is the face's own edge: a strip on top holds the face's
                // top corners as its bottom ones, which leaves no seam.
                Face::PairPoints(*face, Sides::Rotate(side, 1), *strip, Sides::Rotate(mirror, -1));
                Face::PairPoints(*face, Sides::Rotate(side, -1), *strip, Sides::Rotate(mirror, 1));
                for (const int turn : {1, -1}) {
                    const Side corner = Sides::Rotate(side, turn);
                    // The outer edge uses clones, so that MakeCorners can move a strip's end
                    // without dragging the face or the next strip along.
                    std::shared_ptr<Point> outer = face->GetPoint(corner)->Clone();
                    outer->position += Sides::ToVector2(side) * shape.borderSize;
                    strip->SetPoint(corner, std::move(outer));
                }
                strips.push_back(std::move(strip));
            }
    }

    void MakeCorners() {
        for (const Side corner : Sides::slanted)
            for (const auto& face : faces) {
                const Side left = Sides::Rotate(corner, 1);
                const Side right = Sides::Rotate(corner, -1);
                const bool hasLeft = Holds(face->fill, left);
                const bool hasRight = Holds(face->fill, right);
                // Two open sides make an outer corner; two neighbours with the diagonal missing
                // make a notch. With one neighbour the border runs straight on, and the strips
                // already meet.
                if (!hasLeft && !hasRight)
                    AddOuterCorner(*face->GetPoint(corner), corner, *StripOf(face.get(), left),
                                   *StripOf(face.get(), right));
                else if (hasLeft && hasRight && !Holds(face->fill, corner))
                    AddInnerCorner(*face->GetPoint(corner), corner,
                                   *StripOf(FaceAt(face->coord + left), right),
                                   *StripOf(FaceAt(face->coord + right), left));
            }
    }

    void AddOuterCorner(const Point& point, Side corner, BorderFace& left, BorderFace& right) {
        // The arc's centre lies on the corner's diagonal, so far back that the arc touches the
        // outer edges of both strips.
        const float radius = shape.outerCornerRadius;
        const Vector2 center =
            point.GetPosition() + Sides::ToVector2(corner) * (shape.borderSize - radius);
        // Without a radius the centre is the sharp corner itself, and both strips simply end
        // there. This happens when only the inner radius is above 0.
        if (radius <= 0) {
            left.GetPoint(corner)->SetPosition(center);
            right.GetPoint(corner)->SetPosition(center);
            return;
        }
        const auto from = static_cast<float>(Sides::ToAngle(Sides::Rotate(corner, 1)));
        const auto to = static_cast<float>(Sides::ToAngle(Sides::Rotate(corner, -1)));
        // Pulls the strip ends back to the ends of the arc, so that strips and fan join without
        // gap or overlap.
        left.GetPoint(corner)->SetPosition(center + Direction(from) * radius);
        right.GetPoint(corner)->SetPosition(center + Direction(to) * radius);
        AddFan(builder, color, point.GetPosition(), center, from, to, radius,
               std::abs(shape.outerCornerDetails));
    }

    // The strips belong to the two neighbours, not to the cell that owns the point. For a notch at
    // the top right they are the right strip of the cell above and the top strip of the cell to
    // the right; both exist because the diagonal cell does not.
    void AddInnerCorner(const Point& point, Side corner, BorderFace& left, BorderFace& right) {
        const float radius = shape.innerCornerRadius;
        const Vector2 center =
            point.GetPosition() + Sides::ToVector2(corner) * (shape.borderSize + radius);
        // Two steps lead to the next corner, which is the strip end at the notch: the bottom right
        // of the strip above and the top left of the strip to the right.
        const Side leftCorner = Sides::Rotate(corner, -2);
        const Side rightCorner = Sides::Rotate(corner, 2);
        if (radius <= 0) {
            left.GetPoint(leftCorner)->SetPosition(center);
            right.GetPoint(rightCorner)->SetPosition(center);
            return;
        }
        const Side mirror = Sides::Mirror(corner);
        // The centre lies out in the notch, so the arc is the quarter that faces back to the
        // point. The turns are swapped against the outer corner, which keeps the triangles winding
        // the same way.
        const auto from = static_cast<float>(Sides::ToAngle(Sides::Rotate(mirror, -1)));
        const auto to = static_cast<float>(Sides::ToAngle(Sides::Rotate(mirror, 1)));
        left.GetPoint(leftCorner)->SetPosition(center + Direction(from) * radius);
        right.GetPoint(rightCorner)->SetPosition(center + Direction(to) * radius);
        AddFan(builder, color, point.GetPosition(), center, from, to, radius,
               std::abs(shape.innerCornerDetails));
    }
};

void SlotRenderer::Describe(FieldTable<SlotRenderer>& table) {
    table.Field("color", &SlotRenderer::color);
    table.Property("offset", &SlotRenderer::Offset, &SlotRenderer::SetOffset);
    table.Property("outerCornerRadius", &SlotRenderer::OuterCornerRadius,
                   &SlotRenderer::SetOuterCornerRadius);
    table.Property("innerCornerRadius", &SlotRenderer::InnerCornerRadius,
                   &SlotRenderer::SetInnerCornerRadius);
    table.Property("outerCornerDetails", &SlotRenderer::OuterCornerDetails,
                   &SlotRenderer::SetOuterCornerDetails);
    table.Property("innerCornerDetails", &SlotRenderer::InnerCornerDetails,
                   &SlotRenderer::SetInnerCornerDetails);
    table.Field("fromSlotCenter", &SlotRenderer::fromSlotCenter);
    table.Field("optimize", &SlotRenderer::optimizeMesh);
    table.Field("slotBaseUV", &SlotRenderer::slotBaseUV);
    table.Method("TestShape", &SlotRenderer::TestShape);
    table.Method("TestLine", &SlotRenderer::TestLine);
}

void SlotRenderer::Rebuild(std::span<const int2> slots) {
    // The cells are copied, so the span need not outlive the call. Repeated cells are allowed
    // here, since the build drops them.
    points.assign(slots.begin(), slots.end());
    SetDirty();
}

void SlotRenderer::RebuildImmediate(std::span<const int2> slots) {
    points.assign(slots.begin(), slots.end());
    RebuildImmediate();
}

void SlotRenderer::AddPoints(std::span<const int2> slots) {
    for (const int2 slot : slots)
        if (std::ranges::find(points, slot) == points.end())
            points.push_back(slot);
    SetDirty();
}

bool SlotRenderer::IsThereSlot(int x, int y) const {
    // Answers for the shape last built: the keys are renewed in FillMesh, not when the points
    // change.
    return std::ranges::find(slotHash, KeyOf(x, y)) != slotHash.end();
}

Vector2 SlotRenderer::CoordToVector(int x, int y) const {
    // Cell (0, 0) is centred on the local origin with the shift, and has its lower left corner
    // there without it.
    const float shift = fromSlotCenter ? -.5f : 0;
    return {(static_cast<float>(x) + shift) * cellSize, (static_cast<float>(y) + shift) * cellSize};
}

void SlotRenderer::SetColor(Color32 value) {
    // The colour is written into the vertices, so a change costs a rebuild and an equal one is
    // ignored.
    if (value == GetColor())
        return;
    color = value.ToColor();
    SetDirty();
}

void SlotRenderer::TestShape() {
    Rebuild(testShape);
}

void SlotRenderer::TestLine() {
    static constexpr std::array<int2, 5> cells{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}};
    Rebuild(cells);
}

void SlotRenderer::GenerateSlotHash() {
    slotHash.clear();
    for (const int2 point : points)
        if (const int key = KeyOf(point.X(), point.Y());
            std::ranges::find(slotHash, key) == slotHash.end())
            slotHash.push_back(key);
}

void SlotRenderer::FillMesh(MeshBuilder& builder) {
    // Has to come before MakeFaces, which finds the neighbours through these keys.
    GenerateSlotHash();
    // A radius never reaches past the middle of a cell, even where the cell is inset.
    const float bound = (cellSize - 2 * offset) / 2;
    // Writes the limited value back to the field. With a cell size of 1 and an offset of .1 the
    // bound is .4, so a radius of .6 becomes .4 and a negative one 0.
    for (float* radius : {&outerCornerRadius, &innerCornerRadius})
        *radius = *radius < 0 ? 0 : std::min(*radius, bound);
    // The larger of a quarter of the inner radius and half of the outer one: .4 and .1 give .1
    // against .05, hence .1. Inset reads it, so it is settled before the build.
    borderSize = innerCornerRadius * .25f > outerCornerRadius * .5f ? innerCornerRadius * .25f
                                                                    : outerCornerRadius * .5f;

    Build build{.shape = *this, .builder = builder, .color = GetColor()};
    build.MakeFaces();
    build.ShareCorners();
    build.Inset();
    // With both radii at 0 there is no border, and the inset faces are the whole mesh.
    if (borderSize > 0) {
        build.MakeStrips();
        build.MakeCorners();
    }
    for (const auto& face : build.faces)
        face->Fill(builder, build.color);
    // Waits until MakeCorners has moved the strip ends; the fans themselves were added during that
    // step.
    for (const auto& strip : build.strips)
        strip->Fill(builder, build.color);
    builder.Optimize(optimizeMesh);

    if (slotBaseUV) {
        // Undoes the half cell of CoordToVector, so that cell (2, 1) covers 2 to 3 across and 1 to
        // 2 up in either mode, one texture repeat for each cell.
        const float shift = fromSlotCenter ? cellSize / 2 : 0;
        builder.GenerateUV([shift](const Rect&, Vector2 position) {
            return (position + Vector2(shift, shift)) / cellSize;
        });
        return;
    }
    // The farthest extent from the local origin maps to 1. A mesh without extent gets 0.
    float size = 0;
    // The size is worked out at the first vertex and kept for the others. Bounds from -1 to 3
    // across, with less height, give 3, so position 3 maps to 1 and -1 to about -.33.
    builder.GenerateUV([&size](const Rect& bounds, Vector2 position) {
        if (size <= 0)
            size =
                std::max({-bounds.x, bounds.x + bounds.width, -bounds.y, bounds.y + bounds.height});
        return size > 0 ? position / size : Vector2(0, 0);
    });
}

} // namespace KMatchThree::inline Core
