#pragma once

#include "engine/drawing/texture.h"

#include <unordered_map>

namespace Kovalt::inline Engine {

// The copies that one OpenGL context has of the textures drawn so far.
class TextureCache {
public:
    // Binds the texture to a unit, and first uploads whatever the context lacks. Null is white. A
    // texture that cannot be uploaded is reported once, and is transparent from then on.
    void Bind(const Texture* texture, int unit);
    // Frees the copies of textures that are gone. It must come before the binds of each pass,
    // because a new texture may have the address of an old one.
    void Sweep();
    std::size_t Count() const { return copies.size(); }

private:
    struct Copy {
        std::weak_ptr<const Texture> source;
        unsigned name = 0;
        int revision = 0;
    };

    std::unordered_map<const Texture*, Copy> copies;
    std::shared_ptr<const Texture> white = Texture::FromImage(Image(1, 1, Color::white));
};

} // namespace Kovalt::inline Engine
