#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/sides.h"
#include "framework/animation/clip_component.h"
#include "framework/colors/repaint_target.h"
#include "framework/shapes/shape_2d_behaviour.h"

#include <array>
#include <memory>
#include <span>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Draws the area of a set of grid cells as one mesh: each cell is a square inset from the outline
// of the set, strips run along its open sides, and its outer and inner corners are rounded by fans.
// Cells that share an edge share its corner points, so the area is seamless; cells that touch only
// at a corner stay apart.
class SlotRenderer final : public Shape2DBehaviour,
                           public IOnAnimateHandler,
                           public IRepaint32Target {
public:
    // The side of a cell in the world.
    static constexpr float cellSize = .7f;

    // A corner that several faces may hold. The offset is where an open side pulls it inwards.
    struct Point {
        Point() = default;
        Point(float x, float y) : position(x, y) {}
        explicit Point(Vector2 position) : position(position) {}

        Vector2 GetPosition() const { return position + offset; }
        void SetPosition(Vector2 value) { position = value - offset; }
        std::shared_ptr<Point> Clone() const { return std::make_shared<Point>(*this); }

        Vector2 position;
        Vector2 offset;
    };

    // Four corners addressed by their diagonal sides.
    struct Face {
        virtual ~Face() = default;

        // Null for a straight side.
        std::shared_ptr<Point> GetPoint(Side side) const;
        void SetPoint(Side side, std::shared_ptr<Point> point);
        // Makes both faces hold one point at those corners: B's if it has one, else A's, else a new
        // one.
        static void PairPoints(Face& faceA, Side sideA, Face& faceB, Side sideB);
        // Two triangles, wound clockwise.
        void Fill(MeshBuilderBase& builder, Color32 color) const;

        std::shared_ptr<Point> bl;
        std::shared_ptr<Point> br;
        std::shared_ptr<Point> tl;
        std::shared_ptr<Point> tr;
    };

    // The square of one cell.
    struct InnerMeshFace : Face {
        int2 CoordRight() const { return coord + Side::Right; }
        int2 CoordTop() const { return coord + Side::Top; }
        int2 CoordTopRight() const { return coord + Side::TopRight; }

        // Every direction in which the set has a neighbour.
        Side fill = Side::Null;
        int2 coord;
    };

    // A strip along an open side of a cell.
    struct BorderFace : Face {
        const InnerMeshFace* innerMesh = nullptr;
        Side side = Side::Null;
    };

    static void Describe(FieldTable<SlotRenderer>& table);

    using Shape2DBehaviour::RebuildImmediate;
    // These replace the cells, repeats and all; the first builds at the next frame, the second at
    // once.
    void Rebuild(std::span<const int2> slots);
    void RebuildImmediate(std::span<const int2> slots);
    // Only cells that it does not hold yet are added, but it is marked dirty in any case.
    void AddPoints(std::span<const int2> slots);
    const std::vector<int2>& GetSlots() const { return points; }
    // Of the last build: cells added since are not seen.
    bool IsThereSlot(int x, int y) const;
    bool IsThereSlot(int2 coord) const { return IsThereSlot(coord.X(), coord.Y()); }
    Vector2 CoordToVector(int x, int y) const;
    Vector2 CoordToVector(int2 coord) const { return CoordToVector(coord.X(), coord.Y()); }

    void OnAnimate() override { RebuildImmediate(); }

    // Each channel rounds to the nearest byte.
    Color32 GetColor() const override { return Color32(color); }
    void SetColor(Color32 value) override;
    float Offset() const { return offset; }
    void SetOffset(float value) { Change(offset, value); }
    // A build clamps the radii into what fits a cell, and keeps the clamped values.
    float OuterCornerRadius() const { return outerCornerRadius; }
    void SetOuterCornerRadius(float value) { Change(outerCornerRadius, value); }
    float InnerCornerRadius() const { return innerCornerRadius; }
    void SetInnerCornerRadius(float value) { Change(innerCornerRadius, value); }
    int OuterCornerDetails() const { return outerCornerDetails; }
    void SetOuterCornerDetails(int value) { Change(outerCornerDetails, value); }
    int InnerCornerDetails() const { return innerCornerDetails; }
    void SetInnerCornerDetails(int value) { Change(innerCornerDetails, value); }
    // The width of the strips, as the last build made it.
    float BorderSize() const { return borderSize; }

    // Sample sets for trying out a look. The shape is a ring of four by three cells with a hole,
    // and a cell standing out on top, which shows straight edges, outer and inner corners at once.
    static constexpr std::array<int2, 12> testShape{{{0, 0},
                                                     {1, 0},
                                                     {2, 0},
                                                     {3, 0},
                                                     {0, 1},
                                                     {2, 1},
                                                     {3, 1},
                                                     {0, 2},
                                                     {1, 2},
                                                     {2, 2},
                                                     {3, 2},
                                                     {1, 3}}};
    void TestShape();
    void TestLine();

    // Cell (x, y) is centred on (x, y) * cellSize instead of on (x + 0.5, y + 0.5) * cellSize.
    bool fromSlotCenter = false;
    MeshBuilderBase::MeshOptimization optimizeMesh{};
    // Texture coordinates count cells, instead of spanning the mesh's extent from its origin.
    bool slotBaseUV = false;

private:
    struct Build;

    void FillMesh(MeshBuilder& builder) override;
    void GenerateSlotHash();

    Color color = Color::white;
    float offset = 0;
    float outerCornerRadius = .1f;
    float innerCornerRadius = .1f;
    int outerCornerDetails = 5;
    int innerCornerDetails = 5;
    float borderSize = 0;
    std::vector<int2> points;
    std::vector<int> slotHash;
};

} // namespace KMatchThree::inline Core
