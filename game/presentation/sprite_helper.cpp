#include "game/presentation/sprite_helper.h"

#include "engine/scene/field_table.h"

namespace KMatchThree::inline Core {

void SpriteHelper::Describe(FieldTable<SpriteHelper>& table) {
    table.Field("renderer", &SpriteHelper::renderer);
}

void SpriteHelper::SetTexture(std::shared_ptr<const Texture> texture) {
    Material& material = renderer->InstanceMaterial();
    material.second.texture = std::move(texture);
    const Rect bounds = renderer->Bounds();
    material.size = {bounds.width, bounds.height, 0, 0};
}

} // namespace KMatchThree::inline Core
