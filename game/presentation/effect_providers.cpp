/*
 * Gives effect bodies four behaviours, chosen by the components they carry: a start clip, a start
 * sound, particles and a repaint. IsSuitable decides from the body, and Logic looks the components
 * up again for each effect, since a provider keeps nothing between effects. The clip and the
 * particles can hold the effect alive; the sound and the repaint finish in their first step.
 */
#include "game/presentation/effect_providers.h"

#include "engine/core/errors.h"
#include "engine/particles/particle_system.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/colors/repaint.h"
#include "game/board/item_color_palette.h"
#include "game/presentation/set_sprite_repaint.h"

#include <cstdint>

namespace KMatchThree::inline Core {
namespace {

// A null animator gives a routine that ends in its first step, so Logic can pass on whatever it
// found.
Routine PlayingStart(Handle<ContentAnimator> animator) {
    if (animator)
        co_yield animator->PlayAndWait(AnimationEffectLogicProvider::awakeClip);
}

Routine SoundingStart(Handle<ContentSound> sound) {
    if (sound)
        sound->Play(SoundEffectLogicProvider::awakeClip);
    // Makes this a coroutine although it has nothing to wait for. A sound that outlasts the other
    // providers therefore does not prolong the effect.
    co_return;
}

} // namespace

// An animator without the clip is turned down here, so Logic need not look for the clip again.
bool AnimationEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    const auto animator = effectBody.Object().GetComponent<ContentAnimator>();
    return animator && animator->HasClip(awakeClip);
}

Routine AnimationEffectLogicProvider::Logic(std::shared_ptr<LiveContext> /*context*/,
                                            std::shared_ptr<const EffectCallbacks> /*callbacks*/,
                                            std::shared_ptr<Effect> effect) const {
    const auto body = effect->GetEffectBody();
    return PlayingStart(body ? body->Object().GetComponent<ContentAnimator>() : nullptr);
}

// Any sound component on the root is enough; whether it knows the name is not asked here.
bool SoundEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<ContentSound>());
}

Routine SoundEffectLogicProvider::Logic(std::shared_ptr<LiveContext> /*context*/,
                                        std::shared_ptr<const EffectCallbacks> /*callbacks*/,
                                        std::shared_ptr<Effect> effect) const {
    const auto body = effect->GetEffectBody();
    return SoundingStart(body ? body->Object().GetComponent<ContentSound>() : nullptr);
}

// Inactive children count, as they do in the search that Playing makes; the two must agree, or a
// chosen body could turn out to have no systems.
bool ParticlesEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(
        effectBody.Object().GetComponentInChildren<ParticleSystem>(Inactive::Include));
}

Routine ParticlesEffectLogicProvider::Logic(std::shared_ptr<LiveContext> /*context*/,
                                            std::shared_ptr<const EffectCallbacks> /*callbacks*/,
                                            std::shared_ptr<Effect> effect) const {
    return Playing(effect->GetEffectBody());
}

Routine ParticlesEffectLogicProvider::Playing(Lease<EffectBody> body) {
    if (!body)
        co_return;
    const std::vector<Handle<ParticleSystem>> systems =
        body->Object().GetComponentsInChildren<ParticleSystem>(Inactive::Include);
    if (systems.empty())
        co_return;
    // From the effect's own stream, which the board gave it, so the board's draws stay as they
    // are whether effects are shown or not.
    const auto effect = body->Item();
    // A body without an item has no stream of its own to draw from, so the main one serves.
    KRandom& random = effect ? effect->Random() : KRandom::Main();
    // Only a system that is not yet playing takes a draw: of three systems with one already
    // playing, two draw a seed, in the order of the list.
    for (const Handle<ParticleSystem>& system : systems) {
        system->emission = true;
        // One that already plays keeps its look.
        if (!system->IsPlaying())
            system->SetRandomSeed(static_cast<int>(static_cast<std::uint32_t>(random.Next())));
        system->Play();
    }
    // Captures the list by reference, which holds across the yields because the list lives in the
    // coroutine's frame. Each handle is tested again, as a system may be destroyed during the
    // wait.
    const auto anyAlive = [&] {
        return std::ranges::any_of(systems, [](const Handle<ParticleSystem>& system) {
            return system && system->IsAlive();
        });
    };
    // A body that has gone on to another owner is no longer ours to watch or clear.
    while (body && anyAlive())
        co_yield NextStep;
    // The loop ends for two reasons, a lost body or dead particles, and only the second may go on
    // to the clearing.
    if (!body)
        co_return;
    for (const Handle<ParticleSystem>& system : systems)
        if (system)
            system->Clear();
}

bool RepaintEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(
        effectBody.Object().GetComponentInChildren<Colors::Repaint>(Inactive::Include));
}

Routine RepaintEffectLogicProvider::Logic(std::shared_ptr<LiveContext> context,
                                          std::shared_ptr<const EffectCallbacks> callbacks,
                                          std::shared_ptr<Effect> effect) const {
    return Painting(std::move(context), std::move(callbacks), effect->GetEffectBody());
}

// A coroutine, so that a missing palette is logged by the runner and ends this provider only.
Routine RepaintEffectLogicProvider::Painting(std::shared_ptr<LiveContext> context,
                                             std::shared_ptr<const EffectCallbacks> callbacks,
                                             Lease<EffectBody> body) {
    if (!body || !callbacks)
        co_return;
    // Looked up directly rather than through FindEffectCallback, which would give an all-zero
    // colour for a missing record. Without a record the body keeps the look it has.
    const auto record = CastOne<Callback>(*callbacks);
    if (!record)
        co_return;
    // Asked for only after a record was found, so an effect without a colour needs no palette. A
    // null context ends in the same error as a context without one.
    const auto palette = context ? context->Get<ItemColorPalette>() : nullptr;
    if (!palette)
        throw NullReferenceError("The effect's context has no colour palette");
    const SceneObject& root = body->Object();
    ItemColorPaletteExtensions::Repaint(root, *palette, record->colorInfo);
    SetSpriteRepaint::Repaint(root, record->colorInfo.ID);
}

} // namespace KMatchThree::inline Core
