#pragma once

#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Hands a texture, and the size of its sprite in the world, to the sprite's own material, for
// shadings that lay a second picture over a sprite.
class SpriteHelper final : public Component {
public:
    static void Describe(FieldTable<SpriteHelper>& table);

    // Sets "_Tex" to the texture and "_Size" to the sprite's width and height in the world.
    void SetTexture(std::shared_ptr<const Texture> texture);

    // That of its own object when none is set.
    Handle<SpriteRenderer> renderer;

private:
    void Awake() override {
        if (!renderer)
            renderer = Object().GetComponent<SpriteRenderer>();
    }
};

} // namespace KMatchThree::inline Core
