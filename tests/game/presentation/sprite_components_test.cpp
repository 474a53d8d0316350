/*
 * Builds small scenes from text and checks four components that act on sprites: a star that plays
 * or poses its award clip, a random choice of sprite, a repaint by colour number and a helper that
 * sets a texture. Sprites are compared through one-letter names, with "-" for none. Most scenes
 * also hold objects that lack a renderer or animator or are inactive, to show what is left alone.
 */
#include "base/utilities/k_random.h"
#include "engine/drawing/sprite_mask.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/ui/image_view.h"
#include "framework/animation/content_animator.h"
#include "game/presentation/level_complete_star.h"
#include "game/presentation/set_random_sprite.h"
#include "game/presentation/set_sprite_repaint.h"
#include "game/presentation/sprite_helper.h"
#include "presentation_test.h"

#include <fmt/core.h>

namespace KMatchThree::PresentationTesting {
namespace {

using testing::ElementsAre;

using SmallSpriteComponents = PresentationTest;

TEST_F(SmallSpriteComponents, AStarPlaysItsAwardOrPosesItsStart) {
    // The clip moves x from 0 to 1 in a quarter of a second, so the position alone tells whether
    // it was posed or played.
    AddFile("clips/present.yaml", "Award: {tracks: {.: {position.x: {0: 0, 0.25: 1}}}}");
    Launch(R"(
Row:
  children:
    First: {LevelCompleteStar: {}, ContentAnimator: {clips: {Award: Award}}}
    Second: {position: [5, 0], LevelCompleteStar: {number: 2}, ContentAnimator: {clips: {Award: Award}}}
    Plain: {LevelCompleteStar: {number: 3}})");
    std::vector<int> numbers;
    for (const Handle<LevelCompleteStar>& star : Behaviour::GetAll<LevelCompleteStar>()) {
        numbers.push_back(star->number);
        // Puts a star into the first pose of its clip without playing it, which takes Second from
        // x = 5 to 0. Plain has no animator and passes through unharmed.
        star->No();
    }
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
    EXPECT_EQ(ObjectAt("Row/Second").LocalPosition().x, 0);
    EXPECT_FALSE(ComponentAt<ContentAnimator>("Row/Second").IsPlaying());

    for (const char* const star : {"Row/First", "Row/Plain"})
        ComponentAt<LevelCompleteStar>(star).Award();
    EXPECT_TRUE(ComponentAt<ContentAnimator>("Row/First").IsPlaying("Award"));
    // Two frames of .125 seconds reach the clip's end at .25. Second was not awarded and stays in
    // its first pose.
    RunFrames(2, .125f);
    EXPECT_EQ(ObjectAt("Row/First").LocalPosition().x, 1);
    EXPECT_EQ(ObjectAt("Row/Second").LocalPosition().x, 0);
}

TEST_F(SmallSpriteComponents, ARandomSpriteIsDrawnFromTheMainGeneratorAtEachEnabling) {
    Launch(R"(
Target: {SpriteRenderer: {sprite: A}}
Deco: {active: false, SpriteRenderer: {}, SetRandomSprite: {sprites: [A, B, C, D, E, F]}}
Remote: {active: false, SetRandomSprite: {sprites: [F], renderer: ../Target}}
Empty: {active: false, SpriteRenderer: {sprite: A}, SetRandomSprite: {}})");
    // A copy of the generator, so its draws foretell those of the main one without using them up.
    // It must be taken before the first enabling.
    KRandom expected = KRandom::Main();
    std::vector<std::string> drawn;
    std::vector<std::string> predicted;
    for (int round = 0; round < 3; ++round) {
        ObjectAt("Deco").SetActive(true);
        drawn.push_back(NameOf(ComponentAt<SpriteRenderer>("Deco").sprite));
        // Both ends of the range count: 0 to 5 covers the six sprites, and a draw of 5 means F.
        predicted.push_back(std::string(1, static_cast<char>('A' + expected.Range(0, 5))));
        // Switched off again, because the draw happens on becoming active.
        ObjectAt("Deco").SetActive(false);
    }
    EXPECT_EQ(drawn, predicted);

    // A list of one is a draw too, but an empty list clears the sprite without one.
    ObjectAt("Remote").SetActive(true);
    EXPECT_EQ(NameOf(ComponentAt<SpriteRenderer>("Target").sprite), "F");
    // Keeps the copy in step with the draw that Remote made from its single sprite. Had Empty
    // drawn as well, the last values would be expected to part.
    expected.Range(0, 0);
    ObjectAt("Empty").SetActive(true);
    EXPECT_EQ(NameOf(ComponentAt<SpriteRenderer>("Empty").sprite), "-");
    EXPECT_EQ(KRandom::Main().Last(), expected.Last());
}

TEST_F(SmallSpriteComponents, ARepaintSetsTheFirstSpriteOfTheColourOnTheRendererFirst) {
    // Colour 3 is listed twice, so the results show that the first entry, C, wins over D.
    const std::string entries = "sprites: [{colorID: 0, sprite: A}, {colorID: 1, sprite: B}, "
                                "{colorID: 3, sprite: C}, {colorID: 3, sprite: D}, "
                                "{colorID: 5, sprite: E}]";
    // The text passes through fmt, so doubled braces stand for single ones and {0} takes in the
    // list of entries.
    Launch(fmt::format(R"(
Chip:
  SetSpriteRepaint: {{{0}}}
  children:
    Plain: {{SpriteRenderer: {{}}, SetSpriteRepaint: {{{0}}}}}
    Masked: {{SpriteRenderer: {{}}, SpriteMask: {{}}, SetSpriteRepaint: {{setSpriteMask: true, {0}}}}}
    Unmasked: {{SpriteRenderer: {{}}, SpriteMask: {{sprite: F}}, SetSpriteRepaint: {{{0}}}}}
    Both: {{RectTransform: {{}}, SpriteRenderer: {{}}, ImageView: {{}}, SetSpriteRepaint: {{{0}}}}}
    Image: {{RectTransform: {{}}, ImageView: {{}}, SetSpriteRepaint: {{{0}}}}}
    Asleep: {{active: false, SpriteRenderer: {{sprite: F}}, SetSpriteRepaint: {{{0}}}}})",
                       entries));
    const auto shown = [] {
        std::string text;
        for (const char* const part : {"Plain", "Masked", "Unmasked", "Both", "Asleep"})
            text += NameOf(ComponentAt<SpriteRenderer>(fmt::format("Chip/{}", part)).sprite);
        for (const char* const part : {"Masked", "Unmasked"})
            text += NameOf(ComponentAt<SpriteMask>(fmt::format("Chip/{}", part)).sprite);
        for (const char* const part : {"Both", "Image"})
            text += NameOf(ComponentAt<ImageView>(fmt::format("Chip/{}", part)).CurrentSprite());
        return text;
    };

    // Renderers, then masks, then images.
    SetSpriteRepaint::Repaint(ObjectAt("Chip"), 3);
    EXPECT_EQ(shown(), "CCCCF"
                       "CF"
                       "-C");
    // No entry has colour 7, so the sprites are cleared and not left at C.
    SetSpriteRepaint::Repaint(ObjectAt("Chip"), 7);
    EXPECT_EQ(shown(), "----F"
                       "-F"
                       "--");
    // Chip itself has neither renderer nor image to paint, and Asleep has a renderer but is
    // inactive.
    EXPECT_FALSE(ComponentAt<SetSpriteRepaint>("Chip").CanSetSprite());
    EXPECT_FALSE(ComponentAt<SetSpriteRepaint>("Chip/Asleep").CanSetSprite());

    auto& plain = ComponentAt<SetSpriteRepaint>("Chip/Plain");
    // Only looks the sprite up. The E does not appear in the text below, where SetColor has put B
    // on this one part.
    EXPECT_EQ(NameOf(plain.GetSprite(5)), "E");
    plain.SetColor(1);
    EXPECT_EQ(shown(), "B---F"
                       "-F"
                       "--");
}

TEST_F(SmallSpriteComponents, ASpriteHelperGivesItsRenderersOwnMaterialATextureAndTheSpritesSize) {
    // The sprites are 4 units square.
    Launch(R"(
Wide: {scale: [3, 2], SpriteRenderer: {sprite: A}, SpriteHelper: {}}
Other: {SpriteRenderer: {sprite: B}}
Remote: {SpriteHelper: {renderer: ../Other}}
Bare: {SpriteHelper: {}})");
    const std::shared_ptr<const Texture> picture = SpriteNamed("C")->texture;
    // One without a sprite renderer has nothing to set.
    for (const char* const helper : {"Wide", "Remote", "Bare"})
        ComponentAt<SpriteHelper>(helper).SetTexture(picture);

    // Remote writes to Other through its path, so Other is the renderer to check. The size is the
    // sprite's 4 units times the object's scale: 4 * 3 = 12 by 4 * 2 = 8 for Wide.
    const struct {
        const char* renderer;
        Vector4 size;
    } cases[] = {{"Wide", {12, 8, 0, 0}}, {"Other", {4, 4, 0, 0}}};
    for (const auto& [renderer, size] : cases) {
        auto& drawn = ComponentAt<SpriteRenderer>(renderer);
        EXPECT_EQ(drawn.CurrentMaterial().second.texture, picture) << renderer;
        EXPECT_EQ(drawn.CurrentMaterial().size, size) << renderer;
        // No shared material has been set, so the texture belongs to this renderer alone.
        EXPECT_EQ(drawn.SharedMaterial(), nullptr) << renderer;
    }
}

} // namespace
} // namespace KMatchThree::PresentationTesting
