/*
 * Packs marked sprites, then reads the page and the catalogue back to check where the pixels went.
 * Each pixel's colour holds the mark of its sprite and its own coordinates, so a shifted, swapped
 * or overlapping sprite shows as a wrong colour.
 */
#include "engine/core/errors.h"
#include "tools/atlas/atlas.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

namespace Kovalt::Art {
namespace {

// A sprite in which every pixel tells whose it is and where it lies.
BakedSprite Marked(std::uint8_t mark, std::uint8_t width, std::uint8_t height) {
    BakedSprite sprite{"Sprite" + std::to_string(mark), {}, Image(width, height)};
    for (std::uint8_t y = 0; y < height; ++y)
        for (std::uint8_t x = 0; x < width; ++x)
            sprite.image.At(x, y) = {mark, x, y, 128};
    return sprite;
}

TEST(Atlas, AlignsEverySpriteAndRingsItWithItsOwnEdge) {
    // The sizes cover a single pixel, exact multiples of 8, sides just past or just short of one,
    // and two sprites that differ in nothing but name and mark.
    const BakedSprite sprites[] = {Marked(1, 1, 1), Marked(2, 16, 40), Marked(3, 33, 7),
                                   Marked(4, 9, 9), Marked(5, 9, 9)};

    const Atlas atlas = PackAtlas("test", sprites);

    for (const auto& [name, facts, image] : sprites) {
        int left = 0;
        int top = 0;
        // Skips the name with its colon and reads the corner. A texture other than test-0 stops
        // the scan early, and the count is then not 2.
        ASSERT_EQ(std::sscanf(&atlas.catalogue.at(atlas.catalogue.find(name)),
                              "%*s {texture: test-0, rect: [%d, %d", &left, &top),
                  2);
        EXPECT_EQ(left % 8, 0);
        EXPECT_EQ(top % 8, 0);
        // Covers the sprite rounded up to a multiple of 8 and a ring of 8 around that: for a
        // height of 9, (9 + 15) / 8 * 8 is 24, so y runs from -8 to 23.
        for (int y = -8; y < (image.Height() + 15) / 8 * 8; ++y)
            for (int x = -8; x < (image.Width() + 15) / 8 * 8; ++x)
                ASSERT_EQ(atlas.page.At(left + x, top + y),
                          image.At(std::clamp(x, 0, image.Width() - 1),
                                   std::clamp(y, 0, image.Height() - 1)))
                    << name << " at " << x << ", " << y;
    }
}

TEST(Atlas, WritesTheCataloguesThatTheEngineReads) {
    BakedSprite sprites[] = {Marked(1, 20, 10), Marked(2, 8, 8)};
    sprites[0].facts = {.pixelsPerUnit = 1.5, .pivot = {.25, 0}, .border = {1, 2, 3, 4}};
    sprites[1].facts.repeat = true;

    // The count of 1 passes the first sprite alone, as the second one repeats. Its corner lies at
    // 8, 8 because the ring comes before it.
    EXPECT_EQ(PackAtlas("ui", {sprites, 1}).catalogue, R"(textures:
  ui-0: {file: atlases/ui-0.png}
sprites:
  Sprite1: {texture: ui-0, rect: [8, 8, 20, 10], pivot: [0.25, 0], border: [1, 2, 3, 4], pixelsPerUnit: 1.5}
)");
    EXPECT_EQ(ListTextures(sprites), R"(textures:
  Sprite1: {file: textures/Sprite1.png}
  Sprite2: {file: textures/Sprite2.png, repeat: true}
)");
    EXPECT_THROW(PackAtlas("ui", sprites), Error) << "a sprite on a page cannot repeat";
}

TEST(Atlas, FillsAPageToItsLimitAndNoFurther) {
    BakedSprite sprite = Marked(1, 16, 16);
    sprite.facts.pageLimit = 64;

    // With a ring of 8, a sprite of 16 takes 32 by 32. Four of them fill 64 by 64, two need half
    // of that, and a fifth finds no room.
    EXPECT_EQ(PackAtlas("ui", std::vector(4, sprite)).page.Height(), 64);
    EXPECT_EQ(PackAtlas("ui", std::vector(2, sprite)).page.Pixels().size(), 2U * 32 * 32);
    EXPECT_THAT(
        [&] { PackAtlas("ui", std::vector(5, sprite)); },
        testing::ThrowsMessage<Error>(testing::HasSubstr(R"("ui" do not fit a page of 64 x 64)")));
}

} // namespace
} // namespace Kovalt::Art
