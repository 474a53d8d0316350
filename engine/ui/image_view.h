#pragma once

#include "engine/drawing/sprite_mesh.h"
#include "engine/ui/graphic.h"

namespace Kovalt::inline Engine {

// Shows a sprite in its rectangle, or without one a plain colour. A sprite's border keeps its size.
class ImageView final : public Graphic {
public:
    static void Describe(FieldTable<ImageView>& table);

    const std::shared_ptr<const Sprite>& CurrentSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value) { Set(sprite, std::move(value)); }
    // Whether what lies between the borders repeats rather than stretches.
    bool IsTiled() const { return isTiled; }
    void SetTiled(bool value) { Set(isTiled, value); }
    // Whether the whole sprite is shown in its own shape instead, as large as fits.
    bool KeepsAspect() const { return keepsAspect; }
    void SetKeepsAspect(bool value) { Set(keepsAspect, value); }
    // Multiplies the size of the border and of the tiles.
    float DetailScale() const { return detailScale; }
    void SetDetailScale(float value) { Set(detailScale, value); }

private:
    void FillMesh(Mesh& target) const override;
    const Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }

    template <class T>
    void Set(T& field, T value) {
        field = std::move(value);
        SetMeshDirty();
    }

    std::shared_ptr<const Sprite> sprite;
    bool isTiled = false;
    bool keepsAspect = false;
    float detailScale = 1;
};

} // namespace Kovalt::inline Engine
