/*
 * Draws sprites, a mask, a mesh, particles, a trail and canvas text from one authored scene and
 * checks the captured picture. The fixture adds a small sprite atlas before the scene starts,
 * since the scene names its sprites. Ten frames then run while the comet is moved by code, one
 * picture is captured, and At and Count read that stored picture by world place or by height.
 */
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "tests/support/engine_test.h"
#include "tests/support/pictures.h"

#include <algorithm>
#include <cmath>

namespace Kovalt {
namespace {

// A world unit is 100 pixels, and the origin is the screen's lower left corner.
constexpr std::string_view scene = R"(
Eye: {position: [2.7, 4.8], Camera: {halfHeight: 4.8, background: "204060"}}
Back: {position: [1, 8.5], SpriteRenderer: {sprite: Square, size: 1.4, color: ffc000}}
Front: {position: [1.7, 8.2], angle: 45, SpriteRenderer: {sprite: Square, color: 00ff0080, order: 1}}
Fruit: {position: [4.1, 8.5], SpriteRenderer: {sprite: Strawberry, size: 1.8}}
Masked:
  position: [1.3, 6.3]
  SortingGroup:
  SpriteMask: {sprite: Cross}
  children:
    Sheet: {SpriteRenderer: {sprite: Square, size: 2.2, color: e040a0, masking: inside}}
Pennant:
  position: [3, 5.5]
  MeshRenderer:
    mesh: {positions: [[0, 0], [2, 0], [0, 1.6]], colors: [f00, 0f0, 00f], triangles: [[0, 1, 2]]}
Sparks:
  position: [1.3, 4]
  ParticleSystem: {sprites: [Square], burst: 100, life: 2, size: 0.15, speed: 1.6, color: 808000,
                   material: {blend: additive}}
Comet:
  position: [3, 4]
  TrailRenderer: {time: 0.6, width: 0.5, startColor: 00ffff, endColor: 00ffff}
Page:
  Canvas:
  children:
    Text:
      RectTransform: {anchor: bottom, pivot: [0.5, 0], position: [0, 30], size: [900, 500]}
      Label:
        text: Pick <color=#ff4040>ripe</color> fruit and fill <size=150%>every</size> jar
          by <color=#40ff40>sundown</color>
        size: 110
        align: top left
        outline: 0.08
)";

class Showcase : public EngineTest {
protected:
    Showcase() : EngineTest({.draw = true, .packagedFolder = ShippedPackage()}) {
        AddFile("atlases/shapes.png", PictureOf({".W.WWW", "WWWWWW", ".W.WWW"}, 32).EncodePng());
        // Cross is 96 pixels at 48 to the unit, so 2 units wide. Square is the middle cell of the
        // solid 3 by 3 block, so white surrounds it on every side.
        AddFile("atlases/shapes.yaml", R"(
textures: {Shapes: {file: atlases/shapes.png}}
sprites:
  Cross: {texture: Shapes, rect: [0, 0, 96, 96], pixelsPerUnit: 48}
  Square: {texture: Shapes, rect: [128, 32, 32, 32], pixelsPerUnit: 32})");
    }

    Color32 At(float x, float y) const {
        // Picture rows run downwards and world heights upwards: height 9 in the 960 rows is row
        // 60.
        return picture.At(static_cast<int>(x * 100), picture.Height() - static_cast<int>(y * 100));
    }

    // The number of pixels of a colour between two heights.
    int Count(std::string_view hex, float bottom, float top, int tolerance = 2) const {
        const auto rowStart = [&](float y) {
            return picture.Pixels().end() - static_cast<std::ptrdiff_t>(y * 100) * picture.Width();
        };
        // The top row is stored first, so the greater height begins the range.
        return static_cast<int>(std::count_if(rowStart(top), rowStart(bottom),
                                              testing::Matches(IsColor(hex, tolerance))));
    }

    Image picture;
};

TEST_F(Showcase, EveryKindOfRendererIsDrawnFromOneAuthoredScene) {
    Start(std::string(scene));
    for (int frame = 1; frame <= 10; ++frame) {
        // After ten frames the comet is at x 5. Its path peaks between frames 2 and 3, which both
        // lie at 4.38. The trail time of 0.6 outlasts the 0.5 seconds, so the whole path is still
        // drawn.
        ObjectAt("Comet").SetPosition({3 + .2f * frame, 4 + .4f * std::sin(.628f * frame), 0});
        RunFrames(1, .05f);
    }
    picture = platform->Capture();
    KeepPicture(picture, "showcase");

    struct Spot {
        const char* what;
        Vector2 place;
        const char* color;
        int tolerance = 2;
    };
    // Many of these colours are blends. Half-covering green over ffc000 gives 80df00; the mesh
    // centroid mixes thirds, 255 / 3 = 55 hex; two particles of 808000 added to 204060 give
    // ffff60, as red and green are cut off at 255.
    const Spot spots[] = {
        {"the back sprite", {.5, 9}, "ffc000"},
        {"the front sprite over it", {1.5, 8.2}, "80df00"},
        {"the front sprite's turned corner", {2.3, 8.2}, "10a030"},
        {"the shipped sprite's clear corner", {3.3, 7.7}, "204060"},
        {"the sheet inside its mask", {1.3, 7.1}, "e040a0"},
        {"the sheet outside its mask", {.5, 7.1}, "204060"},
        {"the middle of the mesh", {3.667, 6.033}, "555555", 4},
        {"beside the mesh", {4.3, 6.5}, "204060"},
        {"the particles' ring, whose light adds up", {2.1, 4}, "ffff60"},
        {"inside the ring", {1.3, 4}, "204060"},
        {"the trail's head", {5, 4}, "00ffff"},
        {"the trail's crest", {3.5, 4.38}, "00ffff"},
        {"below the crest", {3.5, 4}, "204060"},
    };
    for (const auto& [what, place, color, tolerance] : spots)
        EXPECT_THAT(At(place.x, place.y), IsColor(color, tolerance)) << what;
    EXPECT_GT(Count("e83040", 7.6f, 9.4f, 48), 3000) << "the shipped sprite";

    // Each coloured word is in its own line of three, and in no other.
    EXPECT_FALSE(ComponentAt<Label>("Page/Text").Overflows());
    EXPECT_GT(Count("ff4040", 2, 2.7f), 300);
    EXPECT_GT(Count("ffffff", 1.1f, 1.9f), 300);
    EXPECT_GT(Count("40ff40", .2f, 1), 300);
    // Neither count can be negative, so a zero sum means both are zero.
    EXPECT_EQ(Count("ff4040", 0, 1.9f) + Count("40ff40", 1.1f, 2.7f), 0);
    // The background and the glyphs are not black, so these pixels are the outline's.
    EXPECT_GT(Count("000000", .2f, 2.7f), 3000);
}

} // namespace
} // namespace Kovalt
