/*
 * Flips an image between two sprites, with one flag as its whole state.
 */
#include "framework/widgets/sprite_swapper.h"

#include "engine/drawing/sprite.h"
#include "engine/scene/field_table.h"
#include "engine/ui/image_view.h"

namespace Kovalt::inline Widgets {

void SpriteSwapper::Describe(FieldTable<SpriteSwapper>& table) {
    table.Field("enabledSprite", &SpriteSwapper::enabledSprite);
    table.Field("disabledSprite", &SpriteSwapper::disabledSprite);
    table.Field("image", &SpriteSwapper::image);
    table.Field("swapped", &SpriteSwapper::swapped);
    table.Method("Swap", &SpriteSwapper::Swap);
}

void SpriteSwapper::Swap() {
    // The flag is read before it turns: from false, the first swap shows enabledSprite and the
    // second disabledSprite.
    image->SetSprite(swapped ? disabledSprite : enabledSprite);
    swapped = !swapped;
}

} // namespace Kovalt::inline Widgets
