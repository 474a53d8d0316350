/*
 * Draws small scenes on a headless platform and compares the captured pixels with what they should
 * show. A test describes its objects in YAML, Show adds a camera and starts the scene, and Letters
 * runs frames and reduces the screen to rows of colour letters, the top row first. Sketch lets a
 * test fill the draw list by hand, and the painter's statistics tell how many draw calls and
 * textures the result took.
 */
#include "engine/drawing/camera.h"
#include "engine/drawing/mesh_renderer.h"
#include "engine/drawing/scene_painter.h"
#include "engine/drawing/sprite_renderer.h"
#include "tests/support/engine_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

#include <limits>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Screen pixels for one world unit, and the side of the square that becomes one letter: 48 pixels
// show a height of 3 units.
constexpr int unit = 16;

// Rectangles count pixels from the top left of the page, so Quarters reads RG over YW. Square is
// white with white around it, which leaves the colour to the sprite and keeps neighbours from
// bleeding in. Corner is white but for its transparent top right quarter.
constexpr std::string_view atlas = R"(
textures:
  Page: {file: atlases/page.png}
  Stripes: {file: textures/stripes.png, repeat: true}
  Band: {file: textures/stripes.png}
sprites:
  Square: {texture: Page, rect: [80, 16, 16, 16], pixelsPerUnit: 16}
  Quarters: {texture: Page, rect: [0, 0, 32, 32], pixelsPerUnit: 16}
  Frame: {texture: Page, rect: [0, 0, 64, 48], border: 16, pixelsPerUnit: 16}
  Corner: {texture: Page, rect: [112, 0, 32, 32], pivot: 0, pixelsPerUnit: 16}
  Striped: {texture: Stripes, pixelsPerUnit: 32}
)";

// Runs a function of the test's in place of drawing something of its own.
class Sketch : public Renderer {
public:
    Rect Bounds() const override { return {}; }
    // A chosen camera overrides the inherited answer both ways: it brings the renderer into a
    // camera that does not show the world, and keeps it out of the others.
    bool IsSeenBy(const Camera& camera, bool inherited) const override {
        return onlyCamera ? &camera == onlyCamera : inherited;
    }
    void Draw(DrawList& list, const Camera&) override { draw(list); }

    const Camera* onlyCamera = nullptr;
    std::function<void(DrawList&)> draw = [](DrawList&) {};
};

// The screen shows the world from (0, 0) to (6, 3), and reads as one letter for each unit.
class Drawing : public EngineTest {
protected:
    Drawing() : EngineTest({.width = 6 * unit, .height = 3 * unit, .draw = true}) {
        AddFile("atlases/page.png",
                PictureOf({"RGBCWWWW.", "YWMRWWWWW", "BCGYWWW.."}, unit).EncodePng());
        AddFile("textures/stripes.png", PictureOf({"RG", "BW"}, unit).EncodePng());
        AddFile("atlases/test.yaml", std::string(atlas));
    }

    // The doubled braces are fmt's escapes. The objects come in as an argument, so their own
    // braces need none.
    void Show(std::string_view objects) {
        Start(fmt::format("Eye: {{position: [3, 1.5], Camera: {{halfHeight: 1.5}}}}\n{}", objects));
    }

    // Runs frames first, so that changes made since the last capture show. To look at the screen
    // as it was left, call Capture alone.
    Image Screen() {
        RunFrames();
        return platform->Capture();
    }

    std::vector<std::string> Letters() { return LettersOf(Screen(), unit); }
    static const DrawStatistics& Statistics() { return ScenePainter::Instance().Statistics(); }
    static Sketch& AddSketch() { return SceneObject::Create("Sketch").AddComponent<Sketch>(); }

    // The quad spans the whole texture, however large the area is.
    static Mesh Quad(Rect area, Color color = Color::white) {
        Mesh mesh;
        mesh.AddQuad(area, {0, 0, 1, 1}, color);
        return mesh;
    }

    const glm::mat4 identity{1};
};

TEST_F(Drawing, PlacesFlipsAndTurnsSprites) {
    Show(R"(
Plain: {position: [1, 2], SpriteRenderer: {sprite: Quarters}}
Flipped: {position: [3, 1], SpriteRenderer: {sprite: Quarters, flipX: true}}
Turned: {position: [5, 2], angle: 90, SpriteRenderer: {sprite: Quarters, flipY: true}}
FromBehind: {position: [2, 0], rotation: [0, 180, 0], SpriteRenderer: {sprite: Corner, color: 00f, size: [2, 1], fill: tiled}}
)");
    // Turned is flipped to YW over RG first and then turned counterclockwise, which gives WG over
    // YR. FromBehind shows its back and so reaches left from its pivot at x = 2; a back side must
    // not be culled.
    EXPECT_THAT(Letters(), ElementsAre("RGKKWG", "YWGRYR", "BBWYKK"));
}

TEST_F(Drawing, SlicesAndTilesToASizeOrARectangle) {
    Show(R"(
Panel:
  position: [3, 1.5]
  RectTransform: {size: [6, 3]}
  SpriteRenderer: {sprite: Frame, sizing: rectangle, fill: tiled}
)");
    // The frame is 4 units wide and the panel 6: the corners R and C keep their size, and the
    // middle GB is repeated to fill the 4 units between them.
    EXPECT_THAT(Letters(), ElementsAre("RGBGBC", "YWMWMR", "BCGCGY"));

    auto& panel = ComponentAt<SpriteRenderer>("Panel");
    panel.fill = SpriteFill::Sliced;
    // Now the same middle is stretched, each letter to two units.
    EXPECT_THAT(Letters(), ElementsAre("RGGBBC", "YWWMMR", "BCCGGY"));

    panel.sizing = SpriteSizing::InsideRectangle;
    // The frame keeps its shape of 4 by 3 and is centred, which leaves one unit free at each side.
    EXPECT_THAT(Letters(), ElementsAre("KRGBCK", "KYWMRK", "KBCGYK"));

    panel.sizing = SpriteSizing::Own;
    // A zero stands for the sprite's own measure, here the height of 3. The two borders want a
    // unit each but have only one between them, so each gets half, read here with letters of half
    // a unit.
    panel.size = {1, 0};
    EXPECT_EQ(LettersOf(Screen(), unit / 2)[0], "KKKKKRCKKKKK") << "The borders share the width";
}

TEST_F(Drawing, SortsByLayerOrderDepthAndHierarchy) {
    // In each column the green one must win.
    Show(R"(
A: {position: [.5, .5], SpriteRenderer: {sprite: Square, color: 0f0, layer: 1, order: -5}}
A#2: {position: [.5, .5], SpriteRenderer: {sprite: Square, color: f00, order: 5}}
B: {position: [1.5, .5, 9], SpriteRenderer: {sprite: Square, color: 0f0, order: 1}}
B#2: {position: [1.5, .5], SpriteRenderer: {sprite: Square, color: f00}}
C: {position: [2.5, .5, -1], SpriteRenderer: {sprite: Square, color: 0f0}}
C#2: {position: [2.5, .5], SpriteRenderer: {sprite: Square, color: f00}}
D:
  position: [3.5, .5]
  SpriteRenderer: {sprite: Square, color: f00}
  children: {Child: {SpriteRenderer: {sprite: Square, color: 0f0}}}
E: {position: [4.5, .5], SpriteRenderer: {sprite: Square, color: 0f0, order: 2}}
Group: {position: [4.5, .5], SortingGroup: {order: 1}, SpriteRenderer: {sprite: Square, color: f00, layer: 9}}
Outer:
  position: [5.5, .5]
  SortingGroup: {}
  SpriteRenderer: {sprite: Square, color: 0f0, order: 2}
  children: {Inner: {SortingGroup: {order: 1}, SpriteRenderer: {sprite: Square, color: f00, order: 9}}}
)");
    EXPECT_EQ(Letters()[2], "GGGGGG");

    // The group's order now passes E's 2. Without the inner group, its red sprite competes in
    // Outer directly, with 9 against 2.
    ComponentAt<SortingGroup>("Group").sorting.order = 1000;
    ComponentAt<SortingGroup>("Outer/Inner").SetEnabled(false);
    EXPECT_EQ(Letters()[2], "GGGGRR");
}

TEST_F(Drawing, BlendsAlphaAndAdditiveInOneCall) {
    AddFile("materials/test.yaml", "Light: {blend: additive, _TintColor: ffffff80}");
    Show(R"(
Ground: {position: [1, 2.5], SpriteRenderer: {sprite: Square, color: 804000, size: [2, 1]}}
Veil: {position: [.5, 2.5], SpriteRenderer: {sprite: Square, color: 00ffff80}}
Glow: {position: [1.5, 2.5], SpriteRenderer: {sprite: Square, color: 0ff, material: Light}}
)");
    const Image screen = Screen();
    // Half of 804000 plus half of 00ffff gives 40a080. The additive sprite, halved by its tint,
    // keeps the ground whole: 80, 40 + 80 and 80.
    EXPECT_THAT(screen.At(8, 8), IsColor("40a080"));
    EXPECT_THAT(screen.At(24, 8), IsColor("80c080"));
    // Switching the blend between sprites would split the batch, so the two kinds have to share
    // one state.
    EXPECT_EQ(Statistics().drawCalls, 1);
}

TEST_F(Drawing, MaterialInstanceMovesTheTextureOfOneMeshAlone) {
    Show(R"(
Wave:
  MeshRenderer:
    material: {_MainTex: {texture: Stripes, scale: [3, .5]}}
    mesh:
      positions: [[0, 0], [6, 0], [6, 1], [0, 1]]
      uv0: [[0, 0], [1, 0], [1, 1], [0, 1]]
      triangles: [[0, 1, 2], [0, 3, 2]]
Clamped: {position: [0, 2], MeshRenderer: {material: {_MainTex: {texture: Band, scale: [3, .5]}}}}
)");
    auto& wave = ComponentAt<MeshRenderer>("Wave");
    ComponentAt<MeshRenderer>("Clamped").mesh = wave.mesh;
    // Half a texture to the right and up, BWBWBW becomes GRGRGR, and the cyan tint turns R black.
    wave.InstanceMaterial().TextureProperty("_MainTex").offset = {.5, .5};
    wave.InstanceMaterial().ColorProperty("_TintColor") = {0, 1, 1};
    // The clone goes back to the shared material, so its row shows neither the offset nor the
    // tint.
    wave.Object().Clone().SetPosition({0, 1, 0});

    // The top row has the same mesh, but its texture does not repeat: past the first round the
    // last column, W, goes on.
    EXPECT_THAT(Letters(), ElementsAre("BWWWWW", "BWBWBW", "GKGKGK"));
    EXPECT_THROW(wave.InstanceMaterial().ColorProperty("_MainTex"), ArgumentError);
}

TEST_F(Drawing, SecondTextureMakesAPatternOrAFrame) {
    Show(R"(
Patterned:
  position: [2, 2]
  SpriteRenderer: {sprite: Square, size: [4, 2], material: {shading: patterned, _Tex: {texture: Stripes, scale: .5}, _Size: [4, 2, 0, 0]}}
Framed:
  MeshRenderer:
    material: {shading: framed, _MainTex: Stripes, _Tex: Band}
    mesh:
      positions: [[0, 0], [2, 0], [0, 2], [5, 0], [7, 0], [5, 2]]
      uv0: [.25, .25, .25, .25, .25, .25]
      uv1: [[-1, 0], [-1, 0], [-1, 0], .75, .75, .75]
      triangles: [[0, 1, 2], [3, 4, 5]]
    order: -1
)");
    const std::vector<std::string> letters = Letters();
    EXPECT_EQ(letters[0], "RGRGKK");
    // The slanted edges of the triangles run through the middle of some squares, where the letter
    // is not certain. Those are left open, here and in the row below.
    EXPECT_THAT(letters[1], testing::StartsWith("BWBW"));
    EXPECT_THAT(letters[2], testing::MatchesRegex("B.KKKG"));
}

TEST_F(Drawing, MasksReachOnlyTheirOwnGroup) {
    Show(R"(
Inside:
  SortingGroup: {}
  SpriteMask: {sprite: Corner}
  children:
    Nested: {position: [3, 1], SortingGroup: {}, SpriteRenderer: {sprite: Square, size: [6, 2], color: f00, masking: inside}}
Outside:
  position: [2, 0]
  SortingGroup: {}
  SpriteMask: {sprite: Corner}
  children:
    Cover: {position: [1, 1], SpriteRenderer: {sprite: Square, size: 2, color: 0f0, masking: outside}}
Loose: {position: [4, 1], SpriteMask: {sprite: Corner}}
Sheet: {position: [3, 1.5], SpriteRenderer: {sprite: Square, size: [6, 3], color: 00f, masking: inside}}
)");
    // Red fills the corner shape of its parent's mask, through a nested group. Green shows only in
    // the quarter that its mask leaves free. Blue obeys the loose mask alone, not those within the
    // groups.
    EXPECT_THAT(Letters(), ElementsAre("KKKKBK", "RKKGBB", "RRKKKK"));

    ObjectAt("Loose").SetActive(false);
    // With no mask left to be inside of, the sheet disappears instead of showing whole.
    EXPECT_THAT(Letters(), ElementsAre("KKKKKK", "RKKGKK", "RRKKKK"));
}

TEST_F(Drawing, MaskedGroupsThatLieApartShareTheirCalls) {
    Show(R"(
Chip:
  position: [.5, .5]
  SortingGroup: {}
  SpriteMask: {sprite: Square}
  SpriteRenderer: {sprite: Square, color: f00, masking: inside}
)");
    for (const float x : {2.5f, 4.5f})
        ObjectAt("Chip").Clone().SetPosition({x, .5, 0});
    // The chips have gaps between them, so their masks can be drawn together without one chip
    // showing through the mask of another.
    EXPECT_EQ(Letters()[2], "RKRKRK");
    EXPECT_EQ(Statistics().drawCalls, 3);
}

TEST_F(Drawing, FiveHundredSpritesOfOneAtlasAreOneCall) {
    Show("Chip: {SpriteRenderer: {sprite: Square}}\nOther: {SpriteRenderer: {sprite: Quarters}}");
    // 498 clones and the two originals make 500 sprites of two triangles each. Sprite, order and
    // colour vary, and none of them may break the batch.
    for (int i = 2; i < 500; ++i) {
        SceneObject& chip = ObjectAt(i % 2 ? "Chip" : "Other").Clone();
        chip.SetPosition({i % 6, i % 3, 0});
        chip.GetComponent<SpriteRenderer>()->sorting.order = i % 7;
        chip.GetComponent<SpriteRenderer>()->color.r = static_cast<float>(i) / 500;
    }
    RunFrames();
    EXPECT_EQ(Statistics().drawCalls, 1);
    EXPECT_EQ(Statistics().triangles, 1000);
}

TEST_F(Drawing, BatchesAcrossOtherTexturesOnlyWhereNothingOverlaps) {
    Show(R"(
A: {position: [.5, .5], SpriteRenderer: {sprite: Square}}
B: {position: [3, 1], scale: 2, SpriteRenderer: {sprite: Striped}}
C: {position: [5.5, .5], SpriteRenderer: {sprite: Square, color: ff0}}
)");
    EXPECT_EQ(Letters()[2], "WKBWKY");
    // A and C share a texture. C touches nothing of B, so it can be drawn early, together with A,
    // although it comes after B.
    EXPECT_EQ(Statistics().drawCalls, 2);

    ObjectAt("C").SetPosition({2.5, .5, 0});
    EXPECT_EQ(Letters()[2], "WKYWKK");
    // C now lies on B and has to wait for it, which costs A and C their common call.
    EXPECT_EQ(Statistics().drawCalls, 3);
}

TEST_F(Drawing, SkipsWhatCannotShow) {
    Show(R"(
Away: {position: [7, 1], SpriteRenderer: {sprite: Square}}
Clear: {SpriteRenderer: {sprite: Square, color: fff0, masking: inside}, SpriteMask: {sprite: Square}}
Off: {SpriteRenderer: {sprite: Square, enabled: false}}
Flat: {scale: 0, SpriteRenderer: {sprite: Square}}
Empty: {SpriteRenderer: {}, SpriteMask: {}, MeshRenderer: {masking: inside}}
Lost: {SpriteRenderer: {sprite: Frame, fill: tiled}}
Vast: {SpriteRenderer: {sprite: Frame, fill: tiled}}
)");
    ObjectAt("Lost").SetPosition(Vector3(std::numeric_limits<float>::quiet_NaN()));
    // Tiling an endless size would never finish, so it must be refused before any tiles are made.
    ComponentAt<SpriteRenderer>("Vast").size = Vector2(std::numeric_limits<float>::infinity());
    Mesh broken = Quad({0, 0, 1, 1});
    // Wrong in two ways: four indices do not make whole triangles, and 4 is past the last of the
    // four vertices.
    broken.indices = {0, 1, 4, 2};
    AddSketch().draw = [&](DrawList& list) {
        list.Add(broken, identity);
        list.Add(Quad({0, 0, 1, 1}, {1, 1, 1, 0}), identity);
    };
    RunFrames();
    EXPECT_EQ(Statistics().drawCalls, 0);
    // What is skipped must not load its texture either.
    EXPECT_EQ(Statistics().textures, 0);
}

TEST_F(Drawing, ScaledDownSpriteHasNoDarkFringeAndDoesNotShimmer) {
    // White lines one pixel wide, with transparent black between them.
    Image lines(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; x += 4)
            lines.At(x, y) = Color::white;
    AddFile("textures/lines.png", lines.EncodePng());
    AddFile("atlases/lines.yaml", R"(
textures: {Lines: {file: textures/lines.png}}
sprites: {Lines: {texture: Lines, pixelsPerUnit: 80}})");
    Show("Lines: {SpriteRenderer: {sprite: Lines}}");

    // Shifts of a fraction of a pixel: .04 units are .64 pixels. Lines sampled without averaging
    // would come and go between them.
    for (const float shift : {0.f, .01f, .02f, .04f}) {
        ObjectAt("Lines").SetPosition({3 + shift, 1.5, 0});
        ComponentAt<Camera>("Eye").background = Color::black;
        // The sprite is shrunk five times. One column in four is white, so a quarter of white, 40,
        // is right at every shift.
        EXPECT_THAT(Screen().At(48, 24), IsColor("404040")) << shift;
        ComponentAt<Camera>("Eye").background = Color::white;
        // White on white must vanish. If the black of the transparent pixels took part in the
        // average, the edges of the lines would show as grey.
        EXPECT_THAT(Screen().Pixels(), testing::Each(IsColor("fff", 1))) << shift;
    }
}

TEST_F(Drawing, ClipsNestCostNoCallAndEndWithTheirRenderer) {
    Show("");
    const auto page = Texture::FromImage(PictureOf({"RGBCMY", "GBCMYW", "BCMYWR"}, unit));
    AddSketch().draw = [&](DrawList& list) {
        list.PushClip({1, 0, 4, 2}, identity);
        // Clips intersect: x from 1 to 5 and y from 0 to 2, cut by this one, leave x from 1 to 3
        // and y from 1 to 2, which shows BC of the middle row.
        list.PushClip({-9, 1, 12, 9}, identity);
        list.Add(Quad({0, 0, 6, 3}), identity, {.texture = page.get()});
        list.PopClip();
        // Under the outer clip again. The quad's upper third reaches the bottom row of the screen,
        // where GBCM is left of RGBCMY.
        list.Add(Quad({0, -2, 6, 3}), identity, {.texture = page.get()});
        // This only touches the outer clip at x = 5, so the white quad is cut away entirely. Both
        // clips stay open when the function returns, and the next renderer, which draws at x = 5,
        // must not feel them.
        list.PushClip({5, 0, 1, 3}, identity);
        list.Add(Quad({0, 0, 6, 3}), identity);
    };
    AddSketch().draw = [&](DrawList& list) {
        list.Add(Quad({5, 2, 6, 3}), identity, {.texture = page.get()});
    };
    EXPECT_THAT(Letters(), ElementsAre("KKKKKB", "KBCKKK", "KGBCMK"));
    EXPECT_EQ(Statistics().drawCalls, 1);
}

TEST_F(Drawing, DistanceFieldIsCutAtItsLevelAndFollowsWrites) {
    Show("");
    auto field = Texture::SingleChannel(6, 3);
    const std::vector<std::uint8_t> ramp{0, 51, 102, 153, 204, 255};
    field->Write({0, 0, 6, 1}, ramp);
    Material material;
    material.shading = Shading::DistanceField;
    Mesh glyph = Quad({0, 0, 6, 3}, {1, 0, 0});
    for (Vertex& vertex : glyph.vertices)
        vertex.uv1 = {.7, .2};
    AddSketch().draw = [&](DrawList& list) { list.Add(glyph, identity, {&material, field.get()}); };
    EXPECT_THAT(Letters(), ElementsAre("KKKKRR", "KKKKKK", "KKKKKK"));

    // One column wide and two rows high, so the two bytes go one below the other. The texture was
    // already drawn, and the change must still reach the screen.
    field->Write({1, 1, 1, 2}, std::span(ramp).last(2));
    EXPECT_THAT(Letters(), ElementsAre("KKKKRR", "KRKKKK", "KRKKKK"));
    // Column 5 is the last, and two columns from there run past the edge.
    EXPECT_THROW(field->Write({5, 0, 2, 1}, std::span(ramp).last(2)), ArgumentError);

    const int textures = Statistics().textures;
    field.reset();
    // The count falls only once another frame has run. The sketch goes on drawing, now with a null
    // texture.
    RunFrames();
    EXPECT_EQ(Statistics().textures, textures - 1);
}

TEST_F(Drawing, CamerasDrawInOrderAndRenderersChooseAmongThem) {
    Show(R"(
Overlay: {position: [2, 1.5], Camera: {halfHeight: 1.5, order: 1, clears: false, showsWorld: false}}
World: {position: [.5, .5], SpriteRenderer: {sprite: Square, color: f00, order: 9, size: [3, 1]}}
Panel: {children: {Icon: {position: [.5, .5], SpriteRenderer: {sprite: Square, color: 0f0}}}}
)");
    auto& overlay = ComponentAt<Camera>("Overlay");
    ObjectAt("Panel").AddComponent<Sketch>().onlyCamera = &overlay;
    ComponentAt<Camera>("Eye").background = {0, 0, 1};
    // The overlay looks from one unit further left, so the icon at .5 lands in the second column.
    // It covers the red sprite despite that one's order of 9, since a later camera draws over an
    // earlier one.
    EXPECT_EQ(Letters()[2], "RGBBBB");
    EXPECT_EQ(Camera::Main().Get(), &ComponentAt<Camera>("Eye"));

    overlay.order = -1;
    // The overlay now comes first, and Eye's clearing would wipe it out.
    EXPECT_EQ(Letters()[2], "RRBBBB");
    EXPECT_EQ(Statistics().drawCalls, 1) << "A hidden camera is not drawn";

    ObjectAt("Eye").Destroy();
    // The last camera does not clear, yet the rest is black: nothing of the former frame, with its
    // blue background, may remain.
    EXPECT_EQ(Letters()[2], "KGKKKK");
}

TEST_F(Drawing, PictureHasItsOwnShapeAndStraightAlpha) {
    Show(R"(
Chip: {position: [3, 2], SpriteRenderer: {sprite: Quarters, masking: outside}}
Hole: {position: [3.5, 2.5], SpriteMask: {sprite: Square}}
Veil: {position: [2.5, .5], SpriteRenderer: {sprite: Square, color: ff800080}}
)");
    const Image before = Screen();
    auto& camera = ComponentAt<Camera>("Eye");
    camera.clears = false;
    // Four by three letters of 8 pixels: the height stays 3 units and the width becomes 4, so the
    // picture shows x from 1 to 5.
    const Image picture = camera.TakePicture(4 * 8, 3 * 8);

    EXPECT_THAT(LettersOf(picture, 8), ElementsAre(".R..", ".YW.", ".?.."));
    // Straight alpha keeps the full colour; multiplied by its alpha it would read 80400080.
    EXPECT_THAT(picture.At(12, 20), IsColor("ff800080"));
    // Captured without a new frame, so this shows that taking the picture left the screen alone.
    EXPECT_EQ(platform->Capture(), before);
    EXPECT_EQ(Screen(), before);
    EXPECT_THROW(camera.TakePicture(0, 1), ArgumentError);
    EXPECT_THROW(camera.TakePicture(1 << 20, 1), ArgumentError);
}

TEST_F(Drawing, GoesOnInANewContextAndAtANewSize) {
    Show("Chip: {position: [3, 1]}");
    ObjectAt("Chip").AddComponent<MeshRenderer>().mesh = Quad({-1, -1, 2, 2});
    ComponentAt<MeshRenderer>("Chip").InstanceMaterial().main.texture =
        Texture::FromImage(PictureOf({"RG", "BW"}, unit));
    RunFrames();

    // The new platform has none of the textures and meshes uploaded to the old one, so they must
    // be made again from what the scene holds. Four units wide, the view now runs from x = 1 to 5.
    platform = HeadlessPlatform::Install({.width = 4 * unit, .height = 3 * unit, .draw = true});
    EXPECT_THAT(Letters(), ElementsAre("KKKK", "KRGK", "KBWK"));
    platform->Resize(2 * unit, 3 * unit);
    EXPECT_THAT(Letters(), ElementsAre("KK", "RG", "BW"));
}

TEST_F(Drawing, ADamagedPictureOrAFailingRendererSparesTheRest) {
    // The first 50 bytes do not hold the whole picture, so decoding has to fail.
    AddFile("textures/cut.png", PictureOf({"RG"}, unit).EncodePng().substr(0, 50));
    AddFile("atlases/cut.yaml",
            "{textures: {Cut: {file: textures/cut.png}}, sprites: {Cut: {texture: Cut}}}");
    Show(R"(
Chip: {position: [.5, .5], SpriteRenderer: {sprite: Square}}
Cut: {SpriteRenderer: {sprite: Cut}}
)");
    // The second frame meets the damaged picture again and must not report it again.
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("textures/cut.png: The picture is damaged")));

    Sketch& failing = AddSketch();
    // It fails before the chip is drawn, so the chip shows that the frame went on.
    failing.sorting.order = -1;
    failing.draw = [](DrawList&) { throw Error("No ink"); };
    EXPECT_EQ(Letters()[2], "WKKKKK");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No ink")));
}

} // namespace
} // namespace Kovalt
