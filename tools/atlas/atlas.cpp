/*
 * Packs sprites onto one page and writes the YAML that says where each lies. Sizes are turned into
 * blocks, each page width up to the limit is tried, and the cheapest layout wins; the pixels are
 * then pasted and described from the same cells. Cells and sprites are matched by index alone, so
 * their order must stay the same from the measuring to the pasting. Textures that stand alone skip
 * the packing and are only listed.
 */
#include "tools/atlas/atlas.h"

#include "engine/core/errors.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <optional>

namespace Kovalt::Art {
namespace {

// One texel of the smallest mipmap covers a block of this many pixels a side. A sprite starts on a
// block and has a ring of blocks to itself, so no level mixes it with a neighbour.
constexpr int block = 8;

// Where the sprites go, gutters included, counted in blocks.
struct Layout {
    std::vector<stbrp_rect> cells;
    int width = 0;
    int height = 0;

    // Of two pages that are as large, the squarer is the better.
    auto Cost() const { return std::pair(width * height, width + height); }
};

// Rounds up to whole blocks and adds one for the gutter on either side: 20 pixels take 3 blocks,
// and 5 with the gutters.
int BlocksWithGutters(int pixels) {
    return (pixels + block - 1) / block + 2;
}

// Takes the cells by value because the packer writes positions into them, and each width tried
// needs a fresh set. Gives nothing unless every cell fits.
std::optional<Layout> Arrange(std::vector<stbrp_rect> cells, int width, int height) {
    stbrp_context packer;
    // With as many nodes as the target is wide, stb_rect_pack need not round widths up or run out
    // of nodes.
    std::vector<stbrp_node> skyline(width);
    stbrp_init_target(&packer, width, height, skyline.data(), width);
    if (!stbrp_pack_rects(&packer, cells.data(), static_cast<int>(cells.size())))
        return std::nullopt;

    // The page shrinks to what the cells reach, which may be less than the width and height
    // offered. The packer leaves the cells in their input order.
    Layout layout{std::move(cells)};
    for (const stbrp_rect& cell : layout.cells) {
        layout.width = std::max(layout.width, cell.x + cell.w);
        layout.height = std::max(layout.height, cell.y + cell.h);
    }
    return layout;
}

// With no sprites the limit stays 0, no width is tried and the Error is raised.
Layout SmallestLayout(const std::string& name, std::span<const BakedSprite> sprites) {
    std::vector<stbrp_rect> cells;
    int limit = 0;
    for (const BakedSprite& sprite : sprites) {
        cells.push_back({.w = BlocksWithGutters(sprite.image.Width()),
                         .h = BlocksWithGutters(sprite.image.Height())});
        limit = std::max(limit, sprite.facts.pageLimit);
    }

    std::optional<Layout> best;
    for (int width = 1; width <= limit / block; ++width) {
        std::optional<Layout> layout = Arrange(cells, width, limit / block);
        // Strictly less, so of equal layouts the one found at the narrower width stays. A page of
        // 4 x 4 blocks costs (16, 8) and beats one of 2 x 8 at (16, 10).
        if (layout && (!best || layout->Cost() < best->Cost()))
            best = std::move(layout);
    }
    if (!best)
        throw Error(fmt::format("The sprites of \"{0}\" do not fit a page of {1} x {1}: move some "
                                "to another folder, or lower their data-scale",
                                name, limit));
    return *best;
}

// Fills the whole cell, drawing the edge pixels of `image` out into the gutter.
void Paste(const Image& image, const stbrp_rect& cell, Image& page) {
    for (int y = 0; y < cell.h * block; ++y) {
        // The clamp repeats the first and last rows in the gutters. For an image 20 high in a cell
        // of 5 blocks, rows 0 to 7 copy row 0, rows 8 to 27 are the image and rows 28 to 39 copy
        // row 19. The image must have at least one pixel.
        const std::size_t sourceY = std::clamp(y - block, 0, image.Height() - 1);
        const auto row = image.Pixels().subspan(sourceY * image.Width(), image.Width());
        Color32* target = &page.At(cell.x * block, cell.y * block + y);
        target = std::fill_n(target, block, row.front());
        target = std::copy(row.begin(), row.end(), target);
        std::fill_n(target, cell.w * block - block - image.Width(), row.back());
    }
}

std::string Describe(const BakedSprite& sprite, const std::string& texture,
                     const stbrp_rect& cell) {
    const SpriteFacts& facts = sprite.facts;
    // Default facts to compare with: a pivot or border that equals them is left out of the YAML.
    const SpriteFacts usual;
    // The rect leaves out the gutter: a cell at block 5 has its picture at pixel 48.
    std::string fields =
        fmt::format("texture: {}, rect: [{}, {}, {}, {}]", texture, (cell.x + 1) * block,
                    (cell.y + 1) * block, sprite.image.Width(), sprite.image.Height());
    if (facts.pivot != usual.pivot)
        fields += fmt::format(", pivot: [{:g}]", fmt::join(facts.pivot, ", "));
    if (facts.border != usual.border)
        fields += fmt::format(", border: [{}]", fmt::join(facts.border, ", "));
    return fmt::format("  {}: {{{}, pixelsPerUnit: {:g}}}\n", sprite.name, fields,
                       facts.pixelsPerUnit);
}

} // namespace

Atlas PackAtlas(const std::string& name, std::span<const BakedSprite> sprites) {
    const Layout layout = SmallestLayout(name, sprites);
    const std::string texture = name + "-0";
    Atlas atlas{Image(layout.width * block, layout.height * block),
                fmt::format("textures:\n  {0}: {{file: atlases/{0}.png}}\nsprites:\n", texture)};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Repeating wraps round a whole texture, so a sprite that shares its page cannot do it.
        if (sprites[i].facts.repeat)
            throw Error(fmt::format("{}/{}.svg: only a texture of its own can repeat", name,
                                    sprites[i].name));
        Paste(sprites[i].image, layout.cells[i], atlas.page);
        atlas.catalogue += Describe(sprites[i], texture, layout.cells[i]);
    }
    return atlas;
}

std::string ListTextures(std::span<const BakedSprite> textures) {
    std::string catalogue = "textures:\n";
    for (const BakedSprite& texture : textures)
        catalogue += fmt::format("  {0}: {{file: textures/{0}.png{1}}}\n", texture.name,
                                 texture.facts.repeat ? ", repeat: true" : "");
    return catalogue;
}

} // namespace Kovalt::Art
