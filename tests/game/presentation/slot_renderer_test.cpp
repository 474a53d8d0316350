/*
 * Checks the rounded meshes of SlotRenderer by measuring them: vertex counts, signed area, bounds
 * and the number of closed outlines. Shape makes a new object with an inset of .02 and builds it
 * at once, and the static helpers read the finished mesh through its indices. Tests that change a
 * setting afterwards call RebuildImmediate again or run frames, since the mesh shows the change
 * only after a build. A cell is .7 units wide, so a lone one with this inset spans .66.
 */
#include "game/presentation/slot_renderer.h"
#include "tests/support/game_test.h"

#include <map>
#include <set>

namespace KMatchThree {
namespace {

using Optimization = MeshBuilderBase::MeshOptimization;

class SlotMesh : public GameTest {
protected:
    SlotMesh() { Start(); }

    // The inset and the optimization are set before the build, which has to see them. Each call
    // adds another object to the scene, so a test can hold several shapes at once.
    SlotRenderer& Shape(std::vector<int2> cells, Optimization optimize = {}) {
        SlotRenderer& shape = SceneObject::Create("Slots").AddComponent<SlotRenderer>();
        shape.SetOffset(.02f);
        shape.optimizeMesh = optimize;
        shape.RebuildImmediate(cells);
        return shape;
    }

    static std::vector<Vector2> Corners(const Mesh& mesh, std::size_t triangle) {
        std::vector<Vector2> corners;
        for (std::size_t corner = 0; corner < 3; ++corner)
            corners.push_back(mesh.vertices[mesh.indices[triangle * 3 + corner]].position);
        return corners;
    }

    // Twice the area, negative for a clockwise triangle.
    static float Cross(const std::vector<Vector2>& corners) {
        const Vector2 a = corners[1] - corners[0];
        const Vector2 b = corners[2] - corners[0];
        return a.x * b.y - a.y * b.x;
    }

    // Clockwise triangles have a negative cross product, so subtracting makes their area positive.
    // A triangle wound the other way would lower the sum, and overlapping ones would count twice.
    static float Area(const Mesh& mesh) {
        float area = 0;
        for (std::size_t triangle = 0; triangle < mesh.indices.size() / 3; ++triangle)
            area -= Cross(Corners(mesh, triangle)) / 2;
        return area;
    }

    // The closed outlines of a merged mesh: the edges that only one triangle has, joined where they
    // meet. A seamless area has one, and one more for each hole.
    static int Outlines(const Mesh& mesh) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t index = 0; index < mesh.indices.size(); index += 3)
            for (std::size_t side = 0; side < 3; ++side) {
                const std::uint32_t a = mesh.indices[index + side];
                const std::uint32_t b = mesh.indices[index + (side + 1) % 3];
                // Neighbouring triangles run along their common edge in opposite directions.
                // Putting the smaller index first makes 5 to 2 and 2 to 5 the same key, so an
                // inner edge reaches a count of 2.
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        std::map<std::uint32_t, std::uint32_t> group;
        const auto root = [&](std::uint32_t vertex) {
            // Climbs to the vertex that is its own parent. Each vertex asked for must already be
            // in the map, since looking up a missing one would insert it with parent 0.
            while (group[vertex] != vertex)
                vertex = group[vertex];
            return vertex;
        };
        // Every outline vertex starts as its own group. This pass has to finish before the next
        // one joins the two ends of each edge, and try_emplace leaves a vertex alone that an
        // earlier edge has entered.
        for (const auto& [edge, count] : edges)
            if (count == 1)
                group.try_emplace(edge.first, edge.first),
                    group.try_emplace(edge.second, edge.second);
        for (const auto& [edge, count] : edges)
            if (count == 1)
                group[root(edge.first)] = root(edge.second);
        // Vertices of one outline end at the same root, so the number of different roots is the
        // number of outlines.
        std::set<std::uint32_t> roots;
        for (const auto& [vertex, parent] : group)
            roots.insert(root(vertex));
        return static_cast<int>(roots.size());
    }
};

TEST_F(SlotMesh, RoundsOneCellIntoATileOfClockwiseFans) {
    const SlotRenderer& shape = Shape({{0, 0}});
    const Mesh& mesh = shape.BuiltMesh();
    EXPECT_FLOAT_EQ(shape.BorderSize(), .05f);
    // Four fans of an apex and six arc points, the face, and four strips.
    EXPECT_EQ(mesh.vertices.size(), 4u * 7 + 4 + 4 * 4);
    EXPECT_EQ(mesh.indices.size() / 3, 4u * 5 + 2 + 4 * 2);
    // The square of .66 has an area of .4356. With a radius of .1, five segments cut .01 - 5 * .01
    // * sin(18°) / 2 = .002275 off each corner, .0091 in all, which leaves .4265.
    EXPECT_NEAR(Area(mesh), .4265f, .0005f);
    for (std::size_t triangle = 0; triangle < mesh.indices.size() / 3; ++triangle)
        EXPECT_LE(Cross(Corners(mesh, triangle)), 1e-7f) << triangle;
    const Rect bounds = BoundsOf(mesh.vertices);
    EXPECT_NEAR(bounds.x, .02f, 1e-6f);
    EXPECT_NEAR(bounds.width, .66f, 1e-6f);
    EXPECT_TRUE(shape.IsThereSlot(0, 0));
    EXPECT_FALSE(shape.IsThereSlot(1, 0));
}

TEST_F(SlotMesh, JoinsCellsThatShareAnEdgeAndKeepsThoseThatMeetAtACornerApart) {
    struct Case {
        std::vector<int2> cells;
        std::size_t vertices;
        int outlines;
        // Zero leaves the area unchecked.
        float area;
    };
    // A tile of one cell, whose arcs of five segments cut a little off its rounding.
    const float cell = .4265f;
    // A square: four faces, eight strips, four fans. An L: three faces, eight strips, five outer
    // fans and one inner one. Two cells on a diagonal: two rounded tiles.
    for (const auto& [cells, vertices, outlines, area] :
         {Case{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 4 * 4 + 8 * 4 + 4 * 7, 1, 0},
          Case{{{0, 0}, {1, 0}, {1, 1}}, 3 * 4 + 8 * 4 + 6 * 7, 1, 0},
          Case{{{0, 0}, {1, 1}}, 2 * 4 + 8 * 4 + 8 * 7, 2, 2 * cell}}) {
        const Mesh& separate = Shape(cells).BuiltMesh();
        EXPECT_EQ(separate.vertices.size(), vertices) << cells.size();
        if (area > 0)
            EXPECT_NEAR(Area(separate), area, .0005f);
        // Built a second time with merged vertices, which Outlines needs and which the vertex
        // counts above must not have.
        EXPECT_EQ(Outlines(Shape(cells, Optimization::OptimizeVertices).BuiltMesh()), outlines)
            << cells.size();
    }
}

TEST_F(SlotMesh, FillsAnInnerCornerWithAnArcCentredInTheMissingCell) {
    // The L lacks (0, 1): its inner corner at the grid corner (1, 1) is rounded about a centre
    // inside that cell, so no vertex of the area reaches into the cell beyond the arc.
    const Mesh& mesh = Shape({{0, 0}, {1, 0}, {1, 1}}).BuiltMesh();
    // The centre is (.62, .78). The inset edges of the area run at y = .68 and x = .72, both .1
    // away from it, so an arc of radius .1 meets them smoothly. An unrounded corner at (.72, .68)
    // would be about .141 away.
    const Vector2 center = Vector2(.7f, .7f) + Vector2(-.1f + .02f, .1f - .02f);
    float nearest = 1;
    for (const auto& vertex : mesh.vertices)
        nearest = std::min(nearest, glm::distance(vertex.position, center));
    EXPECT_NEAR(nearest, .1f, 1e-5f);
}

TEST_F(SlotMesh, SquaresTheCornersWithoutRadiiAndKeepsRepeatedCellsOnce) {
    SlotRenderer& shape = Shape({});
    shape.SetOuterCornerRadius(0);
    shape.SetInnerCornerRadius(-1);
    const std::vector<int2> cells{{0, 0}, {0, 0}, {1, 0}};
    shape.RebuildImmediate(cells);
    // The list keeps the repeat, but the mesh does not: 8 vertices are the faces of two cells,
    // with no strips or fans.
    EXPECT_EQ(shape.GetSlots().size(), 3u);
    EXPECT_FLOAT_EQ(shape.InnerCornerRadius(), 0);
    EXPECT_EQ(shape.BuiltMesh().vertices.size(), 2u * 4);
    // The inset applies to the outside only. The side that the cells share stays closed, so the
    // width is 1.4 - .04 and not twice .66.
    EXPECT_NEAR(Area(shape.BuiltMesh()), (1.4f - .04f) * (.7f - .04f), 1e-5f);
}

TEST_F(SlotMesh, ClampsRadiiAndSkipsTheBorderOfAnInsetPastTheMiddle) {
    SlotRenderer& shape = Shape({});
    shape.SetOffset(.4f);
    const std::vector<int2> cells{{0, 0}};
    shape.RebuildImmediate(cells);
    // Half a cell less the inset is .35 - .4 = -.05, and both radii are held to it. Only the
    // face's four vertices are left.
    EXPECT_FLOAT_EQ(shape.OuterCornerRadius(), -.05f);
    EXPECT_FLOAT_EQ(shape.InnerCornerRadius(), -.05f);
    EXPECT_LT(shape.BorderSize(), 0);
    EXPECT_EQ(shape.BuiltMesh().vertices.size(), 4u);
}

TEST_F(SlotMesh, SpreadsTextureCoordinatesOverTheMeshOrOverCells) {
    std::vector<int2> board;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            board.emplace_back(x, y);
    SlotRenderer& shape = Shape(board);
    // Without an inset the outline reaches the full 4.2 units of the six cells, where the
    // coordinate is 1.
    shape.SetOffset(0);
    shape.RebuildImmediate();
    float most = 0;
    for (const auto& vertex : shape.BuiltMesh().vertices)
        most = std::max({most, vertex.uv0.x, vertex.uv0.y});
    EXPECT_FLOAT_EQ(most, 1);

    shape.slotBaseUV = true;
    // Without radii the vertices lie on cell corners, and the far corner at 4.2 gets 4.2 / .7 = 6.
    shape.SetOuterCornerRadius(0);
    shape.SetInnerCornerRadius(0);
    shape.RebuildImmediate();
    for (const auto& vertex : shape.BuiltMesh().vertices)
        EXPECT_EQ(vertex.uv0, vertex.position / SlotRenderer::cellSize);
}

TEST_F(SlotMesh, PlacesItsGridOnTheCellCornersOrOnTheSlotCentres) {
    SlotRenderer& shape = Shape({{0, 0}});
    EXPECT_NEAR(glm::distance(shape.CoordToVector(2, 3), Vector2(1.4f, 2.1f)), 0, 1e-6f);
    shape.fromSlotCenter = true;
    // Half a cell less on both axes: 1.4 - .35 and 2.1 - .35.
    EXPECT_NEAR(glm::distance(shape.CoordToVector(int2(2, 3)), Vector2(1.05f, 1.75f)), 0, 1e-6f);
    // Centred on the slot, a single cell lies about the origin, and its cell coordinates follow.
    shape.slotBaseUV = true;
    shape.RebuildImmediate();
    const Rect bounds = BoundsOf(shape.BuiltMesh().vertices);
    EXPECT_NEAR(bounds.x, -.35f + .02f, 1e-6f);
    EXPECT_NEAR(bounds.y + bounds.height, .35f - .02f, 1e-6f);
    // The half added back makes the coordinates count from the cell's corner: the left side at
    // -.33 gives -.33 / .7 + .5, about .029, which is the inset in cells.
    for (const auto& vertex : shape.BuiltMesh().vertices)
        EXPECT_NEAR(glm::distance(vertex.uv0, vertex.position / SlotRenderer::cellSize + .5f), 0,
                    1e-5f);
}

TEST_F(SlotMesh, OffersASampleShapeAndLineToTryALookOn) {
    SlotRenderer& shape = Shape({});
    // Uses up any build still due, so that the dirty flag below comes from TestShape.
    RunFrames();
    shape.TestShape();
    EXPECT_TRUE(shape.IsDirty());
    EXPECT_EQ(shape.GetSlots(), (std::vector<int2>{{0, 0},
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
                                                   {1, 3}}));
    RunFrames();
    // A ring with a hole at (1, 1) and a cell standing out on top.
    EXPECT_TRUE(shape.IsThereSlot(1, 3));
    EXPECT_FALSE(shape.IsThereSlot(1, 1));
    shape.TestLine();
    // The line replaces the sample shape instead of adding to it.
    EXPECT_EQ(shape.GetSlots(), (std::vector<int2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    RunFrames();
    EXPECT_NEAR(BoundsOf(shape.BuiltMesh().vertices).width, 5 * .7f - .04f, 1e-5f);
}

TEST_F(SlotMesh, RebuildsOnlyForAChangeAndTakesItsColourInBytes) {
    SlotRenderer& shape = Shape({{0, 0}});
    RunFrames();
    // White is the colour it already has, so nothing is due.
    shape.SetColor(Color32(255, 255, 255));
    EXPECT_FALSE(shape.IsDirty());
    shape.SetColor(Color32(94, 48, 18));
    EXPECT_TRUE(shape.IsDirty());
    RunFrames();
    EXPECT_EQ(shape.BuiltMesh().vertices[0].color, Color32(94, 48, 18));
    const std::vector<int2> again{{0, 0}};
    shape.AddPoints(again);
    // AddPoints drops a cell that is already there, yet still asks for a build.
    EXPECT_EQ(shape.GetSlots().size(), 1u);
    EXPECT_TRUE(shape.IsDirty());
}

} // namespace
} // namespace KMatchThree
