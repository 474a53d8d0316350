#include "game/presentation/set_random_sprite.h"

#include "base/utilities/random_extensions.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/field_table.h"

namespace KMatchThree::inline Core {

void SetRandomSprite::Describe(FieldTable<SetRandomSprite>& table) {
    table.Field("sprites", &SetRandomSprite::sprites);
    table.Field("renderer", &SetRandomSprite::renderer);
}

void SetRandomSprite::OnEnable() {
    if (!renderer)
        renderer = GetSpriteRenderer();
    // An empty list draws nothing and clears the sprite.
    if (renderer)
        renderer->sprite = GetRandom(sprites);
}

} // namespace KMatchThree::inline Core
