/*
 * Checks the vertices, triangles and texture coordinates that a mesh builder and a line produce,
 * against small shapes whose numbers can be worked out by hand. A minimal builder exposes its
 * lists to the tests, and a helper runs one line into a fresh builder and returns that. Points are
 * compared with a small tolerance, while triangles are compared exactly, so the tests also fix the
 * order in which vertices are laid.
 */
#include "framework/shapes/k_line.h"
#include "framework/shapes/mesh_builder.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;
using enum KLine::ConnectionType;
using enum MeshBuilderBase::MeshOptimization;
using Corner = MeshBuilderBase::Vertex;
using Triangle = MeshBuilderBase::Triangle;
using Points = std::vector<Vector2>;

MATCHER(IsNear, "") {
    const auto& [actual, expected] = arg;
    *result_listener << "(" << actual.x << ", " << actual.y << ")";
    return glm::distance(actual, expected) < 1e-4f;
}

// Fails as well when the lists differ in length, so it also checks the number of points.
auto Are(const Points& expected) {
    return Pointwise(IsNear(), expected);
}

struct Builder : MeshBuilderBase {
    explicit Builder(const Points& positions = {}) {
        for (const Vector2& position : positions)
            AddVert(position, Color::white);
    }

    // Sets the width of the fringe that Antialising adds: a unit square gets faded vertices at
    // -.25 and 1.25.
    float GetPointSize() const override { return .25f; }

    Points All(Vector2 Corner::* field) const {
        Points values;
        for (const Corner& vertex : vertices)
            values.push_back(vertex.*field);
        return values;
    }

    // The middle of each pair of vertices, which is where a line runs.
    Points Spine() const {
        // Reads the vertices in pairs, so their number must be even. At a thickness of 1 a line to
        // the right starts with (0, .5) and (0, -.5), whose middle is (0, 0).
        Points spine;
        for (std::size_t index = 0; index < vertices.size(); index += 2)
            spine.push_back((vertices[index].position + vertices[index + 1].position) / 2.f);
        return spine;
    }
};

Builder Line(Points points, const KLine::Order& order) {
    KLine line;
    line.points = std::move(points);
    Builder builder;
    line.FillMesh(builder, order);
    return builder;
}

TEST(MeshBuilder, MergesCloseVerticesIntoTheLastOfThem) {
    Builder builder({{0, 0}, {1, 0}, {.0004f, 0}, {1.002f, 0}, {0, 1}});
    builder.vertices[2].color = Color::black;
    builder.AddTriangle(2, 3, 4, true);
    builder.AddTriangle(0, 1, 2);
    builder.AddTriangle(0, 1, 5);
    builder.AddTriangle(-1, 1, 4);
    // Vertex 0 lies .0004 from vertex 2 and merges into it; 1 and 3 are .002 apart and stay. The
    // second triangle collapses, as two of its corners become one, and those with corners 5 and -1
    // go too. The first becomes 0, 2, 3 in the new numbers, and its flag swaps the last two.
    builder.Optimize(OptimizeVertices);

    EXPECT_THAT(builder.All(&Corner::position), Are({{.0004f, 0}, {1, 0}, {1.002f, 0}, {0, 1}}));
    EXPECT_EQ(builder.vertices[0].color, Color32(Color::black));
    EXPECT_THAT(builder.triangles, ElementsAre(Triangle{0, 3, 2}));
}

TEST(MeshBuilder, FringesOnlyTheOutlineAndAlwaysOutward) {
    // A square of two separate triangles that are wound opposite ways.
    Builder builder({{0, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 1}, {1, 1}});
    builder.AddTriangle(0, 1, 2);
    builder.AddTriangle(3, 4, 5);
    // The merge matters to the fringe: only when both triangles share the corners of the diagonal
    // does it count as an inner edge.
    builder.Optimize(OptimizeVertices | Antialising);

    Points faded;
    for (const Corner& vertex : builder.vertices)
        if (vertex.color == Color32(255, 255, 255, 0))
            faded.push_back(vertex.position);
    const Points bottomRightLeftTop{{0, -.25f}, {1, -.25f}, {1.25f, 0}, {1.25f, 1},
                                    {-.25f, 1}, {-.25f, 0}, {1, 1.25f}, {0, 1.25f}};
    EXPECT_THAT(faded, Are(bottomRightLeftTop));
    ASSERT_EQ(builder.triangles.size(), 10);
    // The merge leaves 4 vertices, and the four outer edges add 4 each, two of them faded, so the
    // last edge has 16 to 19.
    EXPECT_EQ(builder.triangles[8], (Triangle{16, 17, 18}));
    EXPECT_EQ(builder.triangles[9], (Triangle{17, 19, 18}));
}

TEST(MeshBuilder, GeneratesTextureCoordinatesOverItsBounds) {
    using enum MeshBuilderBase::UVGenerator;
    Builder builder({{-1, 2}, {3, 4}, {0, 3}});
    builder.GenerateUV(Stretch);
    builder.GenerateUV(None);
    EXPECT_THAT(builder.All(&Corner::uv0), Are({{0, 0}, {1, 1}, {.25f, .5f}}));
    builder.GenerateUV(Zero);
    EXPECT_THAT(builder.All(&Corner::uv0), Are(Points(3)));

    Builder flat({{1, 5}, {3, 5}});
    flat.GenerateUV(Stretch);
    // Points without any height get 0 for y, where a plain division by the height would give no
    // number.
    EXPECT_THAT(flat.All(&Corner::uv0), Are({{0, 0}, {1, 0}}));
    Builder().GenerateUV(Stretch);
}

TEST(MeshBuilder, BuildsItsListsInOrderIntoTheMeshItOwns) {
    MeshBuilder builder;
    builder.AddVert({0, 0}, Color::white, {0, 1}, {2, 3}, {0, 0, 1}, {});
    builder.AddVert({1, 0}, Color32(255, 0, 0));
    builder.AddVert({0, 1}, Color::black);
    builder.AddTriangle(0, 1, 2, true);
    builder.AddTriangle(2, 1, 0);
    const Mesh& mesh = builder.Build();
    ASSERT_EQ(mesh.vertices.size(), 3);
    EXPECT_EQ(mesh.vertices[0].uv1, Vector2(2, 3));
    EXPECT_EQ(mesh.vertices[1].color, Color32(255, 0, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vector2(0, 1));
    EXPECT_THAT(mesh.indices, ElementsAre(0, 2, 1, 2, 1, 0));

    // CreateMesh empties the mesh but keeps the builder's lists, so the next Build has both
    // triangles again. Clear empties the two.
    builder.CreateMesh();
    EXPECT_TRUE(builder.BuiltMesh().IsEmpty());
    EXPECT_EQ(builder.Build().indices.size(), 6);
    builder.Clear();
    EXPECT_TRUE(builder.BuiltMesh().vertices.empty());
    EXPECT_THAT(builder.vertices, IsEmpty());
}

TEST(KLine, KeepsTheGeometryOfItsLastBuildAndAddsItAfterTheBuilders) {
    KLine line;
    line.points = {{0, 0}, {2, 0}};
    Builder builder({{5, 5}});
    line.FillMesh(builder, {.directionNormals = true});
    EXPECT_THAT(line.vertices, Are({{0, .5f}, {0, -.5f}, {2, .5f}, {2, -.5f}}));
    EXPECT_THAT(line.uv, Are({{1, 0}, {0, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(line.normals.size(), 4);
    EXPECT_THAT(line.triangles, ElementsAre(KLine::Triangle{2, 1, 0}, KLine::Triangle{1, 2, 3}));
    EXPECT_THAT(builder.All(&Corner::position),
                Are({{5, 5}, {0, .5f}, {0, -.5f}, {2, .5f}, {2, -.5f}}));
    EXPECT_THAT(builder.triangles, ElementsAre(Triangle{3, 2, 1}, Triangle{2, 3, 4}));

    line.FillMesh(builder, {.type = Chain, .directionNormals = true});
    EXPECT_EQ(line.vertices.size(), 4);
    EXPECT_THAT(line.normals, IsEmpty());
    line.FillMesh(builder, {.thickness = 0});
    EXPECT_THAT(line.vertices, IsEmpty());
    EXPECT_THAT(line.uv, IsEmpty());
    EXPECT_THAT(line.triangles, IsEmpty());
    // One vertex of its own and four from each of the first two fills. The last, at thickness 0,
    // cleared the line's lists but added nothing here.
    EXPECT_EQ(builder.vertices.size(), 9);
}

TEST(KLine, MitresAThreadAndTilesItsTextureByLength) {
    const Builder built =
        Line({{0, 0}, {3, 0}, {3, 1}}, {.directionNormals = true, .thickness = 1, .tileY = 2});
    EXPECT_THAT(built.All(&Corner::position),
                Are({{0, .5f}, {0, -.5f}, {2.5f, .5f}, {3.5f, -.5f}, {2.5f, 1}, {3.5f, 1}}));
    EXPECT_THAT(built.All(&Corner::uv0),
                Are({{1, 0}, {0, 0}, {1, 1.5f}, {0, 1.5f}, {1, 2}, {0, 2}}));
    EXPECT_THAT(built.triangles, ElementsAre(Triangle{2, 1, 0}, Triangle{1, 2, 3},
                                             Triangle{4, 3, 2}, Triangle{3, 4, 5}));
    // The z of a normal is the angle towards the first vertex of the pair: up, or pi / 2, where
    // the line runs right, and left, or pi, where it runs up.
    EXPECT_NEAR(built.vertices[0].normal.z, std::numbers::pi / 2, 1e-4);
    EXPECT_NEAR(built.vertices[5].normal.z, std::numbers::pi, 1e-4);
}

TEST(KLine, ClosesALoopOnItsFirstVertices) {
    const Builder built = Line({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {.loop = true, .thickness = 1});
    // Five pairs for four points: the closing pair repeats the first positions but needs vertices
    // of its own, as its y is 1 where the first has 0.
    ASSERT_EQ(built.vertices.size(), 10);
    EXPECT_EQ(built.triangles.size(), 8);
    const Points positions = built.All(&Corner::position);
    EXPECT_THAT(std::span(positions).first(2), Are({{.5f, .5f}, {-.5f, -.5f}}));
    EXPECT_THAT(std::span(positions).last(2), Are({{.5f, .5f}, {-.5f, -.5f}}));
    EXPECT_EQ(built.vertices[6].uv0.y, .75f);
    EXPECT_EQ(built.vertices[8].uv0.y, 1);
}

TEST(KLine, SmoothsThroughItsPointsButNotAroundALoop) {
    const Points arch{{0, 0}, {3, 4}, {6, 0}};
    // (.75, 2) is the middle of a cubic Bezier curve from (0, 0) to (3, 4) with handles at (0, 0)
    // and (1, 4). The second handle lies .4 of the segment's length of 5 back from the peak. So x
    // is (3 * 1 + 3) / 8 and y is (3 * 4 + 4) / 8.
    const Points curve{{0, 0}, {.75f, 2}, {3, 4}, {5.25f, 2}, {6, 0}};
    EXPECT_THAT(Line(arch, {.smooth = 2, .smoothPower = .4f}).Spine(), Are(curve));
    // The closing side stays straight and adds just one pair to the five of the curve.
    EXPECT_EQ(Line(arch, {.loop = true, .smooth = 2}).Spine().size(), curve.size() + 1);
    EXPECT_THAT(Line(arch, {.smooth = 1}).Spine(), Are(arch));
    EXPECT_EQ(Line({{0, 0}, {1, 0}}, {.smooth = 8}).Spine().size(), 2);
    EXPECT_LT(Line(arch, {.smooth = 2e9f}).Spine().size(), 1000);
}

TEST(KLine, LeavesAStraightRunWithoutAKink) {
    const Points exact = Line({{0, 0}, {1, 0}, {2, 0}, {2, 1}}, {.smooth = 4}).Spine();
    const Points nudged = Line({{0, 5e-5f}, {1, 0}, {2, 0}, {2, 1}}, {.smooth = 4}).Spine();
    // The nudge is smaller than the tolerance of the comparison, so a failure here comes from how
    // the exactly straight run is smoothed.
    EXPECT_THAT(exact, Are(nudged));
}

TEST(KLine, LaysAQuadOnEverySegmentOrEverySecond) {
    const Points points{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}};
    EXPECT_THAT(Line(points, {.type = Brick, .loop = true}).Spine(),
                Are({{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Line(points, {.type = Chain, .smooth = 4}).triangles.size(), 8);

    const Builder ring =
        Line({{0, 0}, {0, 2}}, {.type = Chain, .directionNormals = true, .loop = true});
    // The closing quad, from the last point back to the first, is laid before the others. Quads
    // share no vertices, so each can span the whole texture.
    EXPECT_THAT(
        ring.All(&Corner::position),
        Are({{.5f, 2}, {-.5f, 2}, {.5f, 0}, {-.5f, 0}, {-.5f, 0}, {.5f, 0}, {-.5f, 2}, {.5f, 2}}));
    const Points uv = ring.All(&Corner::uv0);
    EXPECT_THAT(std::span(uv).last(4), Are({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(ring.triangles[2], (Triangle{6, 5, 4}));
    EXPECT_EQ(ring.vertices[0].normal, Vector3(0, 0, -1));
}

TEST(KLine, IsEmptyWithoutTwoPointsOrAThickness) {
    EXPECT_THAT(Line({{1, 1}}, {}).vertices, IsEmpty());
    // NaN compares false with everything, so a check for a thickness of 0 or less would not catch
    // it.
    for (const float thickness : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THAT(Line({{0, 0}, {1, 1}}, {.thickness = thickness}).vertices, IsEmpty());
}

TEST(KLine, KeepsItsThicknessWhereItDoublesBackOrStandsStill) {
    const std::vector<Points> lines{{{0, 0}, {.7f, 2.1f}, {.1f, .3f}},
                                    {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}},
                                    {{4, 4}, {4, 4}},
                                    {{4, 4}, {4, 4}, {4, 4}}};
    for (const Points& points : lines) {
        const Builder built = Line(points, {.thickness = 2});
        ASSERT_EQ(built.vertices.size(), points.size() * 2);
        for (std::size_t index = 0; index < built.vertices.size(); ++index)
            EXPECT_NEAR(glm::distance(built.vertices[index].position, points[index / 2]), 1, 1e-4);

        for (const auto type : {Thread, Chain, Brick}) {
            const KLine::Order order{
                .type = type, .directionNormals = true, .loop = true, .smooth = 3};
            for (const Corner& each : Line(points, order).vertices) {
                // One sum covers several fields, since a NaN or an infinity in any of them leaves
                // it not finite.
                EXPECT_TRUE(std::isfinite(glm::length(each.position + each.uv0) + each.normal.z));
                if (type != Thread)
                    EXPECT_EQ(each.normal, IShapeBuilder::flatNormal);
            }
        }
    }
    EXPECT_EQ(Line(lines[2], {}).vertices.back().uv0.y, 0);
    // Where the line turns straight back, the pair keeps the side of the segment that arrives; a
    // mitre there would have no finite length.
    EXPECT_EQ(Line({{0, 0}, {2, 0}, {1, 0}}, {}).vertices[2].position, Vector2(2, .5f));
}

TEST(KLine, ContinuesBeyondItsEnds) {
    KLine line;
    EXPECT_EQ(line.GetPoint(3, true), Vector2(0));
    line.points = {{1, 1}};
    EXPECT_EQ(line.GetPoint(-1, false), Vector2(1, 1));
    line.points = {{1, 1}, {2, 1}, {2, 4}};
    // Any index before the start gives the same point, the first mirrored from the second: 2 * (1,
    // 1) - (2, 1) = (0, 1). A loop wraps instead, so -4 of three points is index 2.
    EXPECT_EQ(line.GetPoint(-5, false), Vector2(0, 1));
    EXPECT_EQ(line.GetPoint(3, false), Vector2(2, 7));
    EXPECT_EQ(line.GetPoint(-4, true), Vector2(2, 4));
    EXPECT_EQ(line.GetPoint(4, true), Vector2(2, 1));
}

} // namespace
} // namespace Kovalt
