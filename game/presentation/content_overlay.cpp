#include "game/presentation/content_overlay.h"

#include "base/utilities/k_math.h"
#include "engine/app/frame_time.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/field_table.h"

namespace KMatchThree::inline Core {

void ContentOverlay::Describe(FieldTable<ContentOverlay>& table) {
    table.Field("alpha", &ContentOverlay::alpha);
    table.Field("sprite", &ContentOverlay::sprite);
}

void ContentOverlay::SetOverlay(std::shared_ptr<const Sprite> value) {
    sprite = std::move(value);
    if (!spriteChanger)
        spriteChanger = ChangingSprite();
}

void ContentOverlay::OnEnable() {
    spriteChanger = {};
    if (const Handle<SpriteRenderer> renderer = GetSpriteRenderer()) {
        renderer->sprite = sprite;
        renderer->color.a = sprite ? alpha : 0;
    }
}

void ContentOverlay::OnDisable() {
    sprite = nullptr;
    spriteChanger = {};
    if (const Handle<SpriteRenderer> renderer = GetSpriteRenderer()) {
        renderer->sprite = nullptr;
        renderer->color.a = 0;
    }
}

void ContentOverlay::Update() {
    // The routine cannot forget itself, so its end is seen here.
    if (spriteChanger && !spriteChanger.Step())
        spriteChanger = {};
}

Routine ContentOverlay::ChangingSprite() {
    const Handle<SpriteRenderer> renderer = GetSpriteRenderer();
    if (!renderer)
        co_return;
    if (renderer->color.a == 0 || !renderer->sprite) {
        renderer->color.a = 0;
        renderer->sprite = nullptr;
    }
    while (renderer->sprite != sprite) {
        while (renderer->color.a != 0 && renderer->sprite != sprite) {
            renderer->color.a =
                KMath::MoveTowards(renderer->color.a, 0, FrameTime::UnscaledDelta());
            co_yield NextStep;
        }
        renderer->sprite = sprite;
        // A new target during the fade-in sends the shown one out again.
        while (sprite && renderer->color.a != alpha && renderer->sprite == sprite) {
            renderer->color.a =
                KMath::MoveTowards(renderer->color.a, alpha, FrameTime::UnscaledDelta());
            co_yield NextStep;
        }
    }
}

} // namespace KMatchThree::inline Core
