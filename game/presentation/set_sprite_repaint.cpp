/*
 * Turns a colour ID into a sprite and hands it to the drawing component found on the same object.
 * Waking builds one closure over that component, and both Repaint and SetColor send the result of
 * GetSprite through it. Until that closure exists, both calls leave the object as it is.
 */
#include "game/presentation/set_sprite_repaint.h"

#include "engine/drawing/sprite_mask.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/field_table.h"
#include "engine/ui/image_view.h"

#include <algorithm>

namespace KMatchThree::inline Core {

SetSpriteRepaint::SpriteInfo SetSpriteRepaint::SpriteInfo::Read(const DataNode& node) {
    // Either key may be left out: the ID then stays 0 and the sprite null.
    node.AllowKeys({"colorID", "sprite"});
    SpriteInfo info;
    if (const DataNode* const colorID = node.Find("colorID"))
        info.colorID = ReadValue<int>(*colorID);
    if (const DataNode* const sprite = node.Find("sprite"))
        info.sprite = ReadValue<std::shared_ptr<const Sprite>>(*sprite);
    return info;
}

void SetSpriteRepaint::Describe(FieldTable<SetSpriteRepaint>& table) {
    table.Field("sprites", &SetSpriteRepaint::sprites);
    table.Field("setSpriteMask", &SetSpriteRepaint::setSpriteMask);
}

void SetSpriteRepaint::Repaint(const SceneObject& parent, int colorID) {
    for (const Handle<SetSpriteRepaint>& repaint :
         parent.GetComponentsInChildren<SetSpriteRepaint>(Inactive::Include))
        if (repaint && repaint->setSprite)
            repaint->setSprite(repaint->GetSprite(colorID));
}

void SetSpriteRepaint::Initialize() {
    if (const Handle<SpriteRenderer> renderer = GetSpriteRenderer()) {
        // The mask is looked up here and then kept, so a later change of setSpriteMask takes
        // effect when Initialize runs again.
        const Handle<SpriteMask> mask =
            setSpriteMask ? Object().GetComponent<SpriteMask>() : Handle<SpriteMask>();
        setSprite = [renderer, mask](std::shared_ptr<const Sprite> sprite) {
            // The mask takes its copy first, because the renderer's assignment moves the sprite
            // away.
            if (mask)
                mask->sprite = sprite;
            if (renderer)
                renderer->sprite = std::move(sprite);
        };
    } else if (const Handle<ImageView> image = Object().GetComponent<ImageView>()) {
        setSprite = [image](std::shared_ptr<const Sprite> sprite) {
            if (image)
                image->SetSprite(std::move(sprite));
        };
    } else {
        // Drops a closure from an earlier call, so CanSetSprite turns false when no target is
        // found.
        setSprite = nullptr;
    }
}

std::shared_ptr<const Sprite> SetSpriteRepaint::GetSprite(int colorID) const {
    const auto entry = std::ranges::find(sprites, colorID, &SpriteInfo::colorID);
    return entry != sprites.end() ? entry->sprite : nullptr;
}

void SetSpriteRepaint::SetColor(int colorID) {
    if (setSprite)
        setSprite(GetSprite(colorID));
}

} // namespace KMatchThree::inline Core
