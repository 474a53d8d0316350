/*
 * Builds small groups of cells with SlotRendererLegacy and checks the quads, vertices, material
 * and dirty state that come out. The fixture gives each of the twelve texture rectangles its own
 * u, and Build turns the finished mesh back into lines of text, so that one comparison covers the
 * name, place and size of a quad. A cell is .7 units wide, and the sizes and offsets are fractions
 * of a cell. Settings stay on the shape between builds, so the later steps of a test start from
 * what the earlier ones set.
 */
#include "engine/drawing/mesh_renderer.h"
#include "game/presentation/slot_renderer_legacy.h"
#include "presentation_test.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace KMatchThree::PresentationTesting {
namespace {

using testing::UnorderedElementsAreArray;

// Each texture rectangle starts at its own u, so that a piece tells which one it took.
constexpr std::array<std::string_view, 12> rectNames{"oTL", "oTR", "oBL", "oBR", "iTL", "iTR",
                                                     "iBL", "iBR", "BL",  "BR",  "BB",  "BT"};

class LegacySlots : public PresentationTest {
protected:
    LegacySlots() {
        Launch();
        shape = SceneObject::Create("Slots").AddComponent<SlotRendererLegacy>();
        // The order must match rectNames, because Build finds an index from u and looks the name
        // up with it.
        const std::array rects{&shape->oTL, &shape->oTR, &shape->oBL, &shape->oBR,
                               &shape->iTL, &shape->iTR, &shape->iBL, &shape->iBR,
                               &shape->BL,  &shape->BR,  &shape->BB,  &shape->BT};
        // Rectangle 8, BL, runs from u .4 to .44. The gap of .01 keeps neighbours apart, and the
        // last one ends at .59.
        for (std::size_t index = 0; index < rectNames.size(); ++index)
            *rects[index] = {static_cast<float>(index) * .05f, .5f, .04f, .04f};
    }

    // Only sets fields, so a build has to follow. A size of .2 on the right gives pieces .2 * .7 =
    // .14 wide.
    void Sizes(float left, float right, float top, float bottom) {
        shape->sizeLeft = left;
        shape->sizeRight = right;
        shape->sizeTop = top;
        shape->sizeBottom = bottom;
    }

    // The quads of the mesh in their drawing order, each as the rectangle that it took ("fill"
    // for a cell) and its extent.
    std::vector<std::string> Build(std::vector<int2> cells) {
        // Rebuild takes the cells and RebuildImmediate makes the mesh at once, so no frame has to
        // run before it is read.
        shape->Rebuild(cells);
        shape->RebuildImmediate();
        const Mesh& mesh = shape->BuiltMesh();
        std::vector<std::string> quads;
        // Six indices in a row are the two triangles of one quad, which holds only while the
        // renderer writes its quads one after another.
        for (std::size_t first = 0; first + 6 <= mesh.indices.size(); first += 6) {
            std::vector<Vertex> corners;
            for (std::size_t index = first; index < first + 6; ++index)
                corners.push_back(mesh.vertices[mesh.indices[index]]);
            const Rect extent = BoundsOf(corners);
            // The second index has to be a corner at the left u of its rectangle. A right corner
            // of rectangle 8 would give (.4 + .04) / .05 = 8.8, which rounds to 9 and names the
            // wrong one. A fill is told by its negative u.
            const Vector2 uv = corners[1].uv1;
            const std::string_view name =
                uv.x < 0 ? "fill" : rectNames[static_cast<std::size_t>(std::lround(uv.x / .05f))];
            // Adding 0 turns a negative zero into a plain one.
            quads.push_back(fmt::format("{} {:.3f} {:.3f} {:.3f} {:.3f}", name, extent.x + 0.f,
                                        extent.y + 0.f, extent.width, extent.height));
        }
        return quads;
    }

    Handle<SlotRendererLegacy> shape;
};

// A piece carries the name of its rectangle, not of its place: BL is the edge to the right of the
// cell, BB the one above it, and oBR the corner above and to the right.
TEST_F(LegacySlots, FramesOneCellWithFourEdgesAndFourOuterCorners) {
    Sizes(1, 1, 1, 1);
    const std::vector<std::string> framed{
        "fill 0.000 0.000 0.700 0.700", "BL 0.700 0.000 0.700 0.700",
        "BR -0.700 0.000 0.700 0.700",  "BB 0.000 0.700 0.700 0.700",
        "BT 0.000 -0.700 0.700 0.700",  "oBR 0.700 0.700 0.700 0.700",
        "oBL -0.700 0.700 0.700 0.700", "oTL -0.700 -0.700 0.700 0.700",
        "oTR 0.700 -0.700 0.700 0.700"};
    // A repeated cell is drawn once.
    for (const auto& cells : {std::vector<int2>{{0, 0}}, std::vector<int2>{{0, 0}, {0, 0}}}) {
        EXPECT_THAT(Build(cells), UnorderedElementsAreArray(framed));
        // The fill has 4 vertices and each of the eight pieces has 4 of its own, 36 together, also
        // for the repeated cell.
        EXPECT_EQ(shape->BuiltMesh().vertices.size(), 4u + 8 * 4);
    }
    EXPECT_EQ(shape->Object().GetComponent<MeshRenderer>()->mesh.indices.size(), 9u * 6);
    EXPECT_EQ(shape->MeshName(), "Slots_SRMesh");

    // Insets move the outline in, and the pieces with it; without the fill only they are drawn.
    shape->offsetLeft = .1f;
    shape->offsetTop = .2f;
    // The left outline moves to .1 * .7 = .07 and the top one to .7 - .14 = .56. A size of 0 drops
    // the edge on its side and the corners that touch it, so the left edge, the top edge and the
    // corner between them remain. That corner starts at .07 - .35 = -.28.
    shape->innerMesh = false;
    Sizes(.5f, 0, .5f, 0);
    EXPECT_THAT(Build({{0, 0}}), UnorderedElementsAreArray({"BR -0.280 0.000 0.350 0.560",
                                                            "BB 0.070 0.560 0.630 0.350",
                                                            "oBL -0.280 0.560 0.350 0.350"}));
}

TEST_F(LegacySlots, JoinsCellsThatTouchAtACornerWithInnerCornersUnlessInset) {
    // Every size differs, so that a piece of the wrong size shows.
    Sizes(.1f, .2f, .3f, .4f);
    // The cells meet at (.7, .7), with the cells on the other diagonal empty.
    const std::vector<std::string> pieces = Build({{0, 0}, {1, 1}});
    // The upper cell comes first, and the joints belong to the lower one.
    EXPECT_EQ(pieces.front(), "fill 0.700 0.700 0.700 0.700");
    // Two fills, eight edges, six outer corners and two inner ones. At the joint the lower cell's
    // top right and the upper cell's bottom left outer corners give way to iTR and iBL. The edges
    // beside them are cut by the size of the joint: the lower cell's top edge ends at .7 - .07 =
    // .63, and the upper cell's left edge starts at .7 + .21 = .91.
    EXPECT_THAT(pieces, UnorderedElementsAreArray(
                            {"fill 0.700 0.700 0.700 0.700", "fill 0.000 0.000 0.700 0.700",
                             // The upper cell's edges stop short of the joint.
                             "BL 1.400 0.700 0.140 0.700", "BB 0.700 1.400 0.700 0.210",
                             "BR 0.630 0.910 0.070 0.490", "BT 0.840 0.420 0.560 0.280",
                             "BL 0.700 0.000 0.140 0.420", "BB 0.000 0.700 0.630 0.210",
                             "BR -0.070 0.000 0.070 0.700", "BT 0.000 -0.280 0.700 0.280",
                             "oBR 1.400 1.400 0.140 0.210", "oBL 0.630 1.400 0.070 0.210",
                             "oTR 1.400 0.420 0.140 0.280", "oBL -0.070 0.700 0.070 0.210",
                             "oTL -0.070 -0.280 0.070 0.280", "oTR 0.700 -0.280 0.140 0.280",
                             "iTR 0.630 0.700 0.070 0.210", "iBL 0.700 0.420 0.140 0.280"}));
    // The two cells share the corner's vertex.
    EXPECT_EQ(shape->BuiltMesh().vertices.size(), 7u + 16 * 4);

    // The lower cell now ends at .7 - .07 = .63, so the two no longer meet at a point. Both get
    // all four of their outer corners.
    shape->offsetRight = .1f;
    const std::vector<std::string> apart = Build({{0, 0}, {1, 1}});
    EXPECT_EQ(std::ranges::count_if(
                  apart, [](const std::string& piece) { return piece.starts_with("i"); }),
              0);
    EXPECT_EQ(std::ranges::count_if(
                  apart, [](const std::string& piece) { return piece.starts_with("o"); }),
              8);
    EXPECT_EQ(shape->BuiltMesh().vertices.size(), 8u + 16 * 4);
    // Each cell has its own corner there, the lower one's pulled in from the right.
    EXPECT_THAT(apart, testing::Contains("oBR 0.630 0.700 0.140 0.210"));
    // The upper cell's corner hangs on its unmoved bottom left at (.7, .7): .7 - .07 = .63 and .7
    // - .28 = .42.
    EXPECT_THAT(apart, testing::Contains("oTL 0.630 0.420 0.070 0.280"));
}

// The sides that two cells share get no edge, which leaves eight. The one inner corner fills the
// start of the missing cell (1, 1) with the right size by the top size, .14 by .21, so the edges
// beside it start at .84 and .91.
TEST_F(LegacySlots, TurnsAnLWithOneInnerCornerAndStopsTheEdgesBesideIt) {
    Sizes(.1f, .2f, .3f, .4f);
    EXPECT_THAT(Build({{0, 0}, {1, 0}, {0, 1}}), UnorderedElementsAreArray({
                                                     "fill 0.000 0.000 0.700 0.700",
                                                     "fill 0.700 0.000 0.700 0.700",
                                                     "fill 0.000 0.700 0.700 0.700",
                                                     "BR -0.070 0.000 0.070 0.700",
                                                     "BT 0.000 -0.280 0.700 0.280",
                                                     "BL 1.400 0.000 0.140 0.700",
                                                     "BB 0.840 0.700 0.560 0.210",
                                                     "BT 0.700 -0.280 0.700 0.280",
                                                     "BR -0.070 0.700 0.070 0.700",
                                                     "BB 0.000 1.400 0.700 0.210",
                                                     "BL 0.700 0.910 0.140 0.490",
                                                     "oTL -0.070 -0.280 0.070 0.280",
                                                     "oBR 1.400 0.700 0.140 0.210",
                                                     "oTR 1.400 -0.280 0.140 0.280",
                                                     "oBL -0.070 1.400 0.070 0.210",
                                                     "oBR 0.700 1.400 0.140 0.210",
                                                     "iTL 0.700 0.700 0.140 0.210",
                                                 }));
}

TEST_F(LegacySlots, PaintsEveryVertexAndHandsItsLookToTheRenderer) {
    shape->color = Color(1, 0, 0, .5f);
    shape->sorting = {.layerID = 3, .order = 7};
    shape->offsetRight = .5f;
    Sizes(.25f, .25f, .25f, .25f);
    // The comparisons below are of pointers, so they tell whether the renderer holds this very
    // material.
    const auto framed = std::make_shared<Material>();
    framed->shading = Shading::Framed;
    shape->material = framed;

    // Without the rewrite the renderer keeps its material.
    Build({{0, 0}});
    MeshRenderer& renderer = *shape->Object().GetComponent<MeshRenderer>();
    EXPECT_NE(renderer.SharedMaterial(), framed);
    // The sorting reaches the renderer even while the material is held back.
    EXPECT_EQ(renderer.sorting, shape->sorting);
    // The first channel counts cells from where a vertex ends up, insets and pieces included.
    for (const Vertex& vertex : shape->BuiltMesh().vertices) {
        EXPECT_EQ(vertex.color, Color32(shape->color));
        EXPECT_NEAR(vertex.uv0.x, vertex.position.x / SlotRendererLegacy::cellSize, 1e-5f);
        EXPECT_NEAR(vertex.uv0.y, vertex.position.y / SlotRendererLegacy::cellSize, 1e-5f);
    }
    // The fill's top right corner, moved in by half a cell.
    EXPECT_TRUE(std::ranges::any_of(shape->BuiltMesh().vertices, [](const Vertex& vertex) {
        return std::abs(vertex.uv0.x - .5f) < 1e-5f && std::abs(vertex.uv0.y - 1) < 1e-5f;
    }));

    shape->rewriteMaterial = true;
    // The flag takes effect in a build, so the same cell is built again.
    Build({{0, 0}});
    EXPECT_EQ(renderer.SharedMaterial(), framed);
}

TEST_F(LegacySlots, RebuildsInTheNextFrameOnlyAfterAChange) {
    shape->AddSlots(std::vector<int2>{{0, 0}, {1, 0}});
    EXPECT_TRUE(shape->IsDirty());
    RunFrames();
    EXPECT_FALSE(shape->IsDirty());
    // Twelve indices are the two fills alone, as no border size has been set here.
    EXPECT_EQ(shape->BuiltMesh().indices.size(), 2u * 6);

    // A cell that is already in the list leaves the shape clean, so it costs no build.
    shape->AddSlot({1, 0});
    EXPECT_FALSE(shape->IsDirty());
    shape->AddSlot({2, 0});
    EXPECT_TRUE(shape->IsDirty());
    EXPECT_EQ(shape->Slots().size(), 3u);

    // Clearing empties the mesh at once, and the build that was due still comes.
    shape->Clear();
    EXPECT_TRUE(shape->BuiltMesh().IsEmpty());
    EXPECT_TRUE(shape->Object().GetComponent<MeshRenderer>()->mesh.IsEmpty());
    EXPECT_TRUE(shape->IsDirty());
    // Follows Clear, so the final count of twelve quads comes from the sample cells alone.
    shape->Test();
    // A disabled shape skips its build but stays dirty, and so catches up in the first frame after
    // it is enabled again.
    shape->SetEnabled(false);
    RunFrames();
    EXPECT_TRUE(shape->IsDirty());
    shape->SetEnabled(true);
    RunFrames();
    EXPECT_EQ(shape->BuiltMesh().indices.size(), 12u * 6);
}

TEST_F(LegacySlots, AsksForCornerAndEdgeRectanglesByTheirOwnKindOfSide) {
    // Comparing addresses shows that the call returns the field itself, not an equal rectangle.
    EXPECT_EQ(&shape->CornerRect(Side::TopRight, true), &shape->oBR);
    EXPECT_EQ(&shape->CornerRect(Side::BottomLeft, false), &shape->iBR);
    EXPECT_EQ(&shape->BorderRect(Side::Top), &shape->BT);
    const auto message = [](const auto& ask) {
        try {
            ask();
        } catch (const ArgumentError& error) {
            return std::string(error.what());
        }
        // Returned when the call goes through, so that a missing error shows up as a text
        // mismatch.
        return std::string("nothing raised");
    };
    EXPECT_EQ(message([&] { std::ignore = shape->CornerRect(Side::Left, true); }),
              "The side is straight");
    EXPECT_EQ(message([&] { std::ignore = shape->BorderRect(Side::TopLeft); }),
              "The side is not straight");
    // Unlike BorderRect, the size of a diagonal side is 0 and raises nothing.
    EXPECT_EQ(shape->BorderSize(Side::TopLeft), 0);
}

} // namespace
} // namespace KMatchThree::PresentationTesting
