/*
 * Checks how canvases fit the screen and their cameras, which graphic a pointer hits, and what is
 * drawn over what. CanvasTest compares rectangles and the names of hit objects without looking at
 * pixels. CanvasPictureTest draws on a small screen and turns the picture into rows of letters,
 * one for each square of the canvas, so that order, clipping and slicing can be read from strings.
 */
#include "engine/drawing/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image_view.h"
#include "engine/ui/picking.h"
#include "tests/support/pictures.h"
#include "tests/support/ui_test.h"

#include <glm/geometric.hpp>

namespace Kovalt {
namespace {

using testing::ElementsAre;

class CanvasTest : public UITest {
protected:
    static void ExpectCovers(std::string_view cameraPath) {
        const auto& camera = ComponentAt<Camera>(cameraPath);
        const auto corners = ObjectAt("UI").Rectangle()->WorldCorners();
        // Corner 0 has to land at the lower left of the camera's view and corner 2 at the upper
        // right.
        EXPECT_LT(glm::distance(camera.WorldToViewport(corners[0]), {0, 0}), 1e-4);
        EXPECT_LT(glm::distance(camera.WorldToViewport(corners[2]), {1, 1}), 1e-4);
    }

    static std::string NameAt(Vector2 point) {
        const SceneObject* const found = FindGraphicAt(point);
        return found ? found->name : "";
    }
};

TEST_F(CanvasTest, KeepsTheReferenceSizeInViewAndBackgroundsInShape) {
    StartUI("Cover: {RectTransform: {}, AspectFitter: {ratio: 1}}\n"
            "Inside: {RectTransform: {pivot: 0}, AspectFitter: {ratio: 1, fit: contain}}");
    // The canvas grows along one axis so that 1080 by 1920 always fits. A screen of 360 by 800
    // keeps the width, at 3 units a pixel, and gets 2400 in height; one of 1280 by 640 keeps the
    // height and gets 3840 in width.
    for (const auto& [screen, size] : {std::pair<Vector2, Vector2>{{540, 960}, {1080, 1920}},
                                       {{360, 800}, {1080, 2400}},
                                       {{1280, 640}, {3840, 1920}}}) {
        platform->Resize(screen.x, screen.y);
        RunFrames();
        const float longer = std::max(size.x, size.y);
        const float shorter = std::min(size.x, size.y);
        EXPECT_THAT(PlaceOf("UI"), IsAbout(Rect::FromCorners(size / -2.f, size / 2.f)));
        EXPECT_THAT(PlaceOf("UI/Cover"), IsAbout({-longer / 2, -longer / 2, longer, longer}));
        EXPECT_THAT(PlaceOf("UI/Inside"), IsAbout({-size.x / 2, -size.y / 2, shorter, shorter}));
        ExpectCovers("Camera");
    }
}

TEST_F(CanvasTest, FollowsEveryChangeOfItsCameraAtOnce) {
    Start(R"(
Rig: {children: {Near: {Camera: {halfHeight: 2}}}}
Far: {position: [40, 9], Camera: {halfHeight: 30, order: 1}}
UI: {Canvas: {planeDistance: 3}})");
    ExpectCovers("Far");

    // No frames run between these changes and their checks, so the canvas has to follow within the
    // call itself. After its camera is destroyed it may take a frame to fall back to the other
    // one.
    ComponentAt<Canvas>("UI").SetCamera(ComponentAt<Camera>("Rig/Near"));
    ExpectCovers("Rig/Near");
    ObjectAt("Rig").SetPosition({5, 6, -10});
    ExpectCovers("Rig/Near");
    ObjectAt("Rig/Near").SetAngle(70);
    ExpectCovers("Rig/Near");
    ComponentAt<Camera>("Rig/Near").SetHalfHeight(11);
    ExpectCovers("Rig/Near");
    EXPECT_FLOAT_EQ(ObjectAt("UI").Position().z, -7);

    ObjectAt("Rig").Destroy();
    RunFrames();
    ExpectCovers("Far");
}

TEST_F(CanvasTest, KeepsASafeAreaClearOfNotches) {
    StartUI("Safe: {SafeArea: {}}");
    EXPECT_THAT(PlaceOf("UI/Safe"), IsAbout({-540, -960, 1080, 1920}));

    platform->SetSafeArea({10, 20, 530, 900});
    RunFrames();
    // The screen has 2 units a pixel, so the left edge is -540 + 2 * 10 = -520 and the width 2 *
    // 530 = 1060.
    EXPECT_THAT(PlaceOf("UI/Safe"), IsAbout({-520, -920, 1060, 1800}));
}

TEST_F(CanvasTest, PointersHitOnlyWhatTakesThem) {
    const std::string front = "RectTransform: {size: 100}, ImageView: {}";
    // The point tested is 40, 40 from the middle. It lies inside squares of 100 and 90 but outside
    // one of 70, and outside a square of 100 turned by 45 degrees, whose edge is where x + y is
    // about 71. Back lies behind and catches what Front lets through. A graphic that is
    // transparent or not interactable still takes the pointer, and a canvas of its own does not
    // free a graphic from a clip around it.
    const std::pair<std::string, std::string> cases[] = {
        {front, "Front"},
        {"RectTransform: {size: 100}, ImageView: {color: '0000'}", "Front"},
        {"RectTransform: {size: 100}, ImageView: {takesPointers: false}", "Back"},
        {"RectTransform: {size: 100}, ImageView: {enabled: false}", "Back"},
        {"RectTransform: {size: 100}, ImageView: {}, angle: 45", "Back"},
        {front + ", active: false", "Back"},
        {front + ", scale: 0", "Back"},
        {front + ", CanvasGroup: {blocksPointers: false}", "Back"},
        {front + ", CanvasGroup: {interactable: false}", "Front"},
        {front + ", Canvas: {}", "Front"},
        {front + ", Canvas: {order: -1}", "Back"},
        {front + ", Canvas: {order: 1}, SortingGroup: {order: -1}", "Back"},
        {"RectTransform: {size: 90}, RectClip: {}, children: {In: {" + front + "}}", "In"},
        {"RectTransform: {size: 70}, RectClip: {}, children: {In: {" + front + "}}", "Back"},
        {"RectTransform: {size: 70}, RectClip: {}, children: {In: {Canvas: {}, " + front + "}}",
         "Back"}};
    std::string children = "Back: {RectTransform: {size: 9000}, ImageView: {}}";
    for (int index = 0; const auto& [fields, hit] : cases)
        children += "\nCase" + std::to_string(index++) + ": {active: false, children: {Front: {" +
                    fields + "}}}";
    StartUI(children);

    // Child 0 is Back, so the cases begin at 1.
    for (int index = 1; const auto& [fields, hit] : cases) {
        SceneObject& holder = ObjectAt("UI").Child(index++);
        holder.SetActive(true);
        EXPECT_EQ(NameAt(At(40, 40)), hit) << fields;
        holder.SetActive(false);
    }
    EXPECT_EQ(NameAt({-1, 100}), "");
}

TEST_F(CanvasTest, PointersMeetLaterCamerasFirstAndNothingThatThoseHide) {
    Start(R"(
First: {Camera: {}}
Second: {position: [50, 0], Camera: {order: 1, clears: false}}
Over: {Canvas: {camera: ../Second}, children: {Small: {RectTransform: {size: 100}, ImageView: {}}}}
Under:
  Canvas: {camera: ../First, order: 9}
  children: {Large: {RectTransform: {size: 500}, ImageView: {}}})");
    // The later camera wins although the other canvas has order 9. At 200 the point misses Small
    // and falls through to Large, until the later camera clears the screen and so hides everything
    // drawn before it.
    EXPECT_EQ(NameAt(At(0, 0)), "Small");
    EXPECT_EQ(NameAt(At(200, 0)), "Large");

    ComponentAt<Camera>("Second").clears = true;
    EXPECT_EQ(NameAt(At(200, 0)), "");
}

// Nine by sixteen squares of 120 design pixels.
class CanvasPictureTest : public UITest {
protected:
    CanvasPictureTest() : UITest({.width = 90, .height = 160, .draw = true}) {}

    std::vector<std::string> Rows(int first, int count) {
        RunFrames();
        const std::vector<std::string> rows = LettersOf(platform->Capture(), 10);
        return {rows.begin() + first, rows.begin() + first + count};
    }

    // Red and blue squares of 120 units at the sides, and between them a green and a white one.
    static std::shared_ptr<const Sprite> Stripes() {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = Texture::FromImage(PictureOf({"RGWB"}, 8));
        sprite->rect = {0, 0, 32, 8};
        sprite->border = {8, 0, 8, 0};
        // Makes 8 texels, one stripe, as wide as one square of 120 units.
        sprite->pixelsPerUnit = 8.f / 120;
        return sprite;
    }
};

TEST_F(CanvasPictureTest, DrawsInHierarchyOrderWithinClipsAndAroundTheWorld) {
    StartUI(R"(
Raised:
  Canvas: {order: 2}
  RectTransform: {position: [240, 60], size: 120}
  ImageView: {color: ff0}
Bar:
  RectTransform: {position: [0, 60], size: [840, 120]}
  ImageView: {color: f00}
  children:
    Window:
      RectTransform: {position: [-240, 0], size: [120, 360]}
      RectClip: {}
      children:
        Upper: {RectTransform: {position: [0, 120], size: [900, 120]}, ImageView: {color: 0f0}}
        Lower: {Canvas: {}, RectTransform: {position: [0, -120], size: [900, 120]}, ImageView: {}}
Later: {RectTransform: {position: [-360, 60], size: 120}, ImageView: {color: 00f}}
Hidden: {active: false, RectTransform: {size: 900}, ImageView: {}}
Sprite: {position: [240, 0], scale: [0.75, 2], SpriteRenderer: {order: 1, color: '000'}})");
    auto& sprite = ComponentAt<SpriteRenderer>("UI/Sprite");
    sprite.sprite = Stripes();
    // Out of the canvas but in the same place, the sprite is sorted by its own order of 1, between
    // the canvas and Raised.
    sprite.Object().SetParent(nullptr, Keep::World);
    ComponentAt<Camera>("Camera").background = Color(0, 1, 1);

    // In the middle row Later covers the first square of Bar, and Raised shows yellow on the black
    // sprite. Upper and Lower are 900 wide but clipped to the one column of Window, Lower despite
    // its own canvas.
    EXPECT_THAT(Rows(6, 3), ElementsAre("CCGCCCCCC", "CBRRRKYKC", "CCWCCKKKC"));
}

TEST_F(CanvasPictureTest, GroupsFadeTogetherAndOnlyTheOwnCameraShowsACanvas) {
    StartUI(R"(
Outer:
  CanvasGroup: {alpha: 0.5}
  children:
    Inner: {Canvas: {}, CanvasGroup: {alpha: 0.5}, RectTransform: {size: 600}, ImageView: {}})");
    // The group outside applies through the inner canvas: white at .5 * .5 is a quarter of 255, or
    // 40 in hex.
    EXPECT_THAT(platform->Capture().At(45, 80), IsColor("404040"));

    ComponentAt<Canvas>("UI").SetCamera(ComponentAt<Camera>("Camera"));
    ObjectAt("Camera").Clone();
    RunFrames();
    // The cloned camera draws over the first and does not show the canvas, which belongs to the
    // original.
    EXPECT_THAT(platform->Capture().At(45, 80), IsColor("000000"));
}

TEST_F(CanvasPictureTest, ImagesSliceTileAndKeepTheirShape) {
    StartUI("Image: {RectTransform: {position: [-60, 60], size: [960, 120]}, ImageView: {}}");
    auto& image = ComponentAt<ImageView>("UI/Image");

    image.SetSprite(Stripes());
    // The borders keep one square each, and the six between them are stretched to three green and
    // three white. Tiling repeats the pair instead. Keeping the aspect of 4 to 1 makes the image
    // 480 wide at a height of 120, which is four squares.
    EXPECT_THAT(Rows(7, 1), ElementsAre("RGGGWWWBK"));
    image.SetTiled(true);
    EXPECT_THAT(Rows(7, 1), ElementsAre("RGWGWGWBK"));
    image.Object().Rectangle()->SetSize({720, 120});
    EXPECT_THAT(Rows(7, 1), ElementsAre("KRGWGWBKK"));
    image.SetKeepsAspect(true);
    EXPECT_THAT(Rows(7, 1), ElementsAre("KKRGWBKKK"));
}

} // namespace
} // namespace Kovalt
