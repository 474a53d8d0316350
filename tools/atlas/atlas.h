#pragma once

#include "engine/image/image.h"
#include "tools/atlas/sprite_source.h"

namespace Kovalt::Art {

// A rasterised SVG.
struct BakedSprite {
    std::string name;
    SpriteFacts facts;
    Image image;
};

// A page of sprites and the YAML that tells the engine where they are.
struct Atlas {
    Image page;
    std::string catalogue;
};

// Packs `sprites` onto as small a page as it finds. Raises an Error when they overflow the limit.
Atlas PackAtlas(const std::string& name, std::span<const BakedSprite> sprites);

// The YAML that lists pictures which are textures of their own.
std::string ListTextures(std::span<const BakedSprite> textures);

} // namespace Kovalt::Art
