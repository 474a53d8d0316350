#pragma once

#include "engine/drawing/renderer.h"
#include "engine/drawing/sprite_mesh.h"

namespace Kovalt::inline Engine {

// The area that a sprite renderer covers.
enum class SpriteSizing {
    // `size` about the sprite's pivot; along an axis where that is 0, the sprite's own size.
    Own,
    // The RectTransform of its object, or as much of it as keeps the sprite's shape. Without a
    // RectTransform these are the same as Own.
    Rectangle,
    InsideRectangle,
};

// Draws one sprite.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(FieldTable<SpriteRenderer>& table);

    Rect Bounds() const override;
    bool IsBlank() const override { return !sprite || color.a <= 0; }
    void Draw(DrawList& list, const Camera& camera) override;

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white;
    // These mirror it about its object's position.
    bool flipX = false;
    bool flipY = false;
    SpriteSizing sizing = SpriteSizing::Own;
    Vector2 size;
    SpriteFill fill = SpriteFill::Sliced;

private:
    Rect Area() const;
    glm::mat4 Placement() const;
};

} // namespace Kovalt::inline Engine
