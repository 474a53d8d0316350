/*
 * Fades an extra sprite in and out on the object's own sprite renderer. SetOverlay only stores the
 * target and makes sure a routine exists; Update steps that routine, which reads the target afresh
 * on each step until the renderer shows it. Enabling and disabling skip the fade and set the
 * renderer directly.
 */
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
    // A routine already under way picks up the new sprite by itself, so a second one is never
    // started beside it.
    if (!spriteChanger)
        spriteChanger =
            ChangingSprite(std::static_pointer_cast<ContentOverlay>(shared_from_this()));
}

// A sprite set before enabling appears at once at full alpha, with any pending fade dropped.
void ContentOverlay::OnEnable() {
    spriteChanger = {};
    if (const Handle<SpriteRenderer> renderer = GetSpriteRenderer()) {
        renderer->sprite = sprite;
        renderer->color.a = sprite ? alpha : 0;
    }
}

void ContentOverlay::OnDisable() {
    // The target is cleared too, so enabling the object again starts with no overlay.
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

Routine ContentOverlay::ChangingSprite(std::weak_ptr<ContentOverlay> owner) {
    const auto self = [&owner] { return owner.lock(); };
    const Handle<SpriteRenderer> renderer = self() ? self()->GetSpriteRenderer() : nullptr;
    if (!renderer)
        co_return;
    // An invisible or missing sprite counts as nothing shown, so the fade-out is skipped and the
    // target fades in straight away.
    if (renderer->color.a == 0 || !renderer->sprite) {
        renderer->color.a = 0;
        renderer->sprite = nullptr;
    }
    for (auto overlay = self(); overlay && renderer && renderer->sprite != overlay->sprite;
         overlay = self()) {
        while (renderer->color.a != 0 && renderer->sprite != overlay->sprite) {
            // Opacity changes by at most one per second, so an alpha of 0.5 takes half a second.
            // If the target turns back to the shown sprite, the loop stops and the fade-in resumes
            // from the current opacity.
            renderer->color.a =
                KMath::MoveTowards(renderer->color.a, 0, FrameTime::UnscaledDelta());
            // The strong reference is dropped before suspending, so the routine does not keep its
            // owner alive between frames.
            overlay.reset();
            co_yield NextStep;
            if (!(overlay = self()) || !renderer)
                co_return;
        }
        renderer->sprite = overlay->sprite;
        // A new target during the fade-in sends the shown one out again.
        while (overlay->sprite && renderer->color.a != overlay->alpha &&
               renderer->sprite == overlay->sprite) {
            renderer->color.a =
                KMath::MoveTowards(renderer->color.a, overlay->alpha, FrameTime::UnscaledDelta());
            overlay.reset();
            co_yield NextStep;
            if (!(overlay = self()) || !renderer)
                co_return;
        }
    }
}

} // namespace KMatchThree::inline Core
