/*
 * Checks the parts of drawing that need no drawn scene: the camera's conversions, the bounds of
 * renderers and the reports on faulty data. Each test writes its assets and scene as YAML, starts
 * the scene on a platform of 100 by 200 pixels and questions the components.
 */
#include "engine/assets/asset_library.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"
#include "tests/support/engine_test.h"
#include "tests/support/pictures.h"

#include <glm/geometric.hpp>

#include <limits>

namespace Kovalt {
namespace {

using testing::HasSubstr;

// Turning by 90 degrees leaves rounding errors, so points are compared by distance.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    return glm::distance(arg, Vector2(x, y)) < 1e-3f;
}

class DrawingOff : public EngineTest {
protected:
    DrawingOff() : EngineTest({.width = 100, .height = 200}) {
        AddFile("atlases/page.png", Image(8, 4).EncodePng());
    }
};

TEST_F(DrawingOff, CameraConvertsBetweenScreenAndWorld) {
    Start("Eye: {position: [10, 20, -5], angle: 90, scale: 3, Camera: {halfHeight: 4, background: "
          "f00}}");
    auto& camera = ComponentAt<Camera>("Eye");

    // Half the height is 4 and the screen is half as wide as high, so its top right corner lies
    // (2, 4) from the centre. Turned by 90 degrees that is (-4, 2), which from (10, 20) leads to
    // (6, 22). The object's scale of 3 plays no part.
    EXPECT_THAT(camera.ScreenToWorld({100, 200}), IsAt(6, 22));
    EXPECT_THAT(camera.WorldToScreen({6, 22}), IsAt(100, 200));
    EXPECT_THAT(camera.WorldToViewport({12, 20}), IsAt(.5, .25));
    EXPECT_FLOAT_EQ(camera.PixelSize(), .04f);
    EXPECT_THAT(LettersOf(camera.TakePicture(2, 1)), testing::ElementsAre("RR"));

    platform->Resize(400, 200);
    // NaN is refused and the height of 4 stays; only the width follows the new shape of the
    // screen.
    camera.SetHalfHeight(std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(camera.HalfSize(), IsAt(8, 4));
    // Even with a height of zero the camera's own position must come out as the middle of the
    // screen, not as NaN.
    camera.SetHalfHeight(0);
    EXPECT_THAT(camera.WorldToScreen({10, 20}), IsAt(200, 100));
}

TEST_F(DrawingOff, BoundsFollowPivotFlipAndTransform) {
    AddFile("atlases/test.yaml", R"(
textures: {Page: {file: atlases/page.png}}
sprites: {Bar: {texture: Page, pivot: 0, pixelsPerUnit: 4}})");
    Start(R"(
Sprite: {position: [10, 0], angle: 90, scale: 2, SpriteRenderer: {sprite: Bar, flipX: true}}
Mesh: {position: [1, 1], MeshRenderer: {mesh: {positions: [[1, 0], [3, 0], [2, -4]], triangles: []}}}
)");
    // The sprite is 8 by 4 pixels, so 2 by 1 units. The flip mirrors it about its pivot to x from
    // -2 to 0, the scale doubles it, and the turn gives x from -2 to 0 and y from -4 to 0 around
    // (10, 0).
    const Rect sprite = ComponentAt<Renderer>("Sprite").Bounds();
    EXPECT_THAT(sprite.Min(), IsAt(8, -4));
    EXPECT_THAT(sprite.Max(), IsAt(10, 0));
    EXPECT_EQ(ComponentAt<Renderer>("Mesh").Bounds(), (Rect{2, -3, 2, 4}));
}

TEST_F(DrawingOff, EachFaultInTheDataIsReportedOnceWithItsLine) {
    // Put straight on the platform, not through AddFile like the others, and expected to count as
    // missing.
    platform->AddPackaged("unlisted.png", Image(1, 1).EncodePng());
    AddFile("atlases/test.yaml", R"(textures:
  Page: {file: atlases/page.png}
  Unlisted: {file: unlisted.png}
  Text: {file: atlases/test.yaml}
sprites:
  OfBroken: {texture: Text}
  Outside: {texture: Page, rect: [1, 0, 2147483647, 4]}
  Thick: {texture: Page, border: [0, 2, 0, 3]}
  Endless: {texture: Page, pixelsPerUnit: 0})");
    AddFile("materials/test.yaml", "Odd: {blend: multiply}\nBare: {_MainTex: Missing}");
    Start(R"(Far: {MeshRenderer: {mesh: {positions: [0, 1, 2], triangles: [[0, 1, 3]]}}}
Short: {MeshRenderer: {mesh: {positions: [0, 1, 2], colors: [fff], triangles: []}}}
Chip: {SpriteRenderer: {sprite: OfBroken}})");
    AssetLibrary::Instance().LoadAll();

    // The order is left open but the number is exact: OfBroken and Chip both lead to the broken
    // Text, which may be reported only once.
    EXPECT_THAT(TakeErrors(),
                testing::UnorderedElementsAre(
                    HasSubstr("atlases/test.yaml:3: The package has no file"),
                    HasSubstr("atlases/test.yaml:4: 'atlases/test.yaml' is not a picture"),
                    HasSubstr("atlases/test.yaml:7: The rectangle"),
                    HasSubstr("atlases/test.yaml:8: The border"),
                    HasSubstr("atlases/test.yaml:9: Expected a number above 0"),
                    HasSubstr("materials/test.yaml:1: 'multiply'"),
                    HasSubstr("materials/test.yaml:2: There is no Texture"),
                    HasSubstr("scene/Test.yaml:1: There is no position 3"),
                    HasSubstr("scene/Test.yaml:2: Expected one value for each")));
}

} // namespace
} // namespace Kovalt
