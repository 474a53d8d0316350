#include "game/presentation/sprite_helper.h"

#include "engine/scene/field_table.h"

namespace KMatchThree::inline Core {

void SpriteHelper::Describe(FieldTable<SpriteHelper>& table) {
    table.Field("renderer", &SpriteHelper::renderer);
}

void SpriteHelper::SetTexture(std::shared_ptr<const Texture> texture) {
    // A helper without a sprite beside it has no material to give the texture to.
    if (!renderer)
        return;
    Material& material = renderer->InstanceMaterial();
    material.TextureProperty("_Tex").texture = std::move(texture);
    // A sprite is flat: its depth in the world is nothing.
    const Rect bounds = renderer->Bounds();
    material.VectorProperty("_Size") = {bounds.width, bounds.height, 0, 0};
}

} // namespace KMatchThree::inline Core
