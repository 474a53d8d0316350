/*
 * Registers the presentation types of the game by name, each with its parent type: effects and
 * their logic providers first, then the remaining components, the field rect controller and the
 * level camera. RegisterPresentation is the entry point and reaches the effect types through two
 * local helpers. Components go through AddComponent, which completes their short names, while the
 * other types use the core or module calls directly. The order of the lines matters for the
 * providers, and parents declared here come before the types that name them.
 */
#include "game/presentation/register_presentation.h"

#include "engine/scene/component_class.h"
#include "game/game_module.h"
#include "game/presentation/content_overlay.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_body.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/feed_line_effect.h"
#include "game/presentation/field_rect_controller.h"
#include "game/presentation/layer_trigger.h"
#include "game/presentation/level_camera.h"
#include "game/presentation/level_complete_star.h"
#include "game/presentation/line_explosion.h"
#include "game/presentation/node_effect.h"
#include "game/presentation/physic_particles.h"
#include "game/presentation/set_random_sprite.h"
#include "game/presentation/set_sprite_repaint.h"
#include "game/presentation/shard_particles.h"
#include "game/presentation/slot_content_body.h"
#include "game/presentation/slot_highlighter.h"
#include "game/presentation/slot_renderer.h"
#include "game/presentation/slot_renderer_legacy.h"
#include "game/presentation/slots_body.h"
#include "game/presentation/sprite_helper.h"
#include "game/presentation/transition_effect.h"
#include "game/presentation/ui_area_rect.h"

namespace KMatchThree::inline Core {
namespace {

// Puts the common prefix before the short name, so "EffectBody" is registered as
// "KMatchThree.Core.EffectBody". The builder is handed back so that a caller can go on to mark the
// type, as is done for LayerTrigger.
template <class T, class Parent>
TypeBuilder<T> AddComponent(std::string_view name) {
    return AddComponentClass<T, Parent>(GameModule(), "KMatchThree.Core." + std::string(name));
}

// Bodies run their providers in this order.
void RegisterEffectLogicProviders() {
    // Comes first because every provider below names this interface as its parent.
    AddCoreInterface<IEffectLogicProvider>("IEffectLogicProvider");
    AddCoreClass<FeedLineEffect, IEffectLogicProvider>("FeedLineEffect");
    AddCoreClass<AnimationEffectLogicProvider, IEffectLogicProvider>(
        "AnimationEffectLogicProvider");
    AddCoreClass<SoundEffectLogicProvider, IEffectLogicProvider>("SoundEffectLogicProvider");
    // This provider and the next both accept a body that has a NodeEffectTag, so one body can be
    // served by both. Each ends its flight at once when the records it looks for are absent.
    AddCoreClass<NodeEffect, IEffectLogicProvider>("NodeEffect");
    AddCoreClass<NodeEffectLogicProvider, IEffectLogicProvider>("NodeEffectLogicProvider");
    AddCoreClass<ParticlesEffectLogicProvider, IEffectLogicProvider>(
        "ParticlesEffectLogicProvider");
    AddCoreClass<RepaintEffectLogicProvider, IEffectLogicProvider>("RepaintEffectLogicProvider");
    AddCoreClass<LinedExplosionLogicProvider, IEffectLogicProvider>("LinedExplosionLogicProvider");
    AddCoreClass<SlotHighlighterLogicProvider, IEffectLogicProvider>(
        "SlotHighlighterLogicProvider");
    AddCoreClass<TransitionEffectLogicProvider, IEffectLogicProvider>(
        "TransitionEffectLogicProvider");
    AddCoreClass<ShardParticelsEffectLogicProvider, IEffectLogicProvider>(
        "ShardParticelsEffectLogicProvider");
}

void RegisterEffects() {
    // The effect is level content, while the body that shows it is a scene component, so the two
    // are registered through different calls.
    AddCoreClass<Effect, LevelContent>("Effect");
    AddComponent<EffectBody, SpaceObject>("EffectBody");
    AddComponent<AnimationEvent, BaseBehaviour>("AnimationEvent");
    AddComponent<LinedExplosionEffect, BaseBehaviour>("LinedExplosionEffect");
    AddComponent<SlotHighlighterEffectTag, BaseBehaviour>("SlotHighlighterEffectTag");
    AddComponent<TransitionEffectInfo, BaseBehaviour>("TransitionEffectInfo");
    // Has no fields: its presence on a body is what the two node providers test for.
    AddComponent<NodeEffectTag, BaseBehaviour>("NodeEffectTag");
    AddComponent<FeedLineEffectTag, BaseBehaviour>("FeedLineEffectTag");
    // The broken pieces of destroyed items.
    AddCoreInterface<IShardParticles>("IShardParticles");
    AddComponent<ShardParticles, BaseBehaviour>("ShardParticles");
    // The registered parent is BaseBehaviour, although the class also implements IShardParticles
    // in code.
    AddComponent<PhysicParticles, BaseBehaviour>("PhysicParticles");
    RegisterEffectLogicProviders();
}

} // namespace

void RegisterPresentation() {
    RegisterEffects();
    AddComponent<ContentOverlay, BaseBehaviour>("ContentOverlay");
    // The parent of the three triggers that follow, so it is registered ahead of them and marked
    // abstract.
    AddComponent<LayerTrigger, BaseBehaviour>("LayerTrigger").Abstract();
    AddComponent<ReshapeLayerTrigger, LayerTrigger>("ReshapeLayerTrigger");
    AddComponent<SetActiveLayerTrigger, LayerTrigger>("SetActiveLayerTrigger");
    AddComponent<SpriteLayerTrigger, LayerTrigger>("SpriteLayerTrigger");
    AddComponent<LevelCompleteStar, Behaviour>("LevelCompleteStar");
    AddComponent<SetRandomSprite, BaseBehaviour>("SetRandomSprite");
    AddComponent<SetSpriteRepaint, Colors::Repaint>("SetSpriteRepaint");
    AddComponent<SlotContentBody, SpaceObject>("SlotContentBody");
    AddComponent<SlotRenderer, Shape2DBehaviour>("SlotRenderer");
    AddComponent<SlotRendererLegacy, SpaceObject>("SlotRendererLegacy");
    AddComponent<SlotsBody, SpaceObject>("SlotsBody");
    AddComponent<SpriteHelper, Component>("SpriteHelper");
    AddComponent<UIAreaRect, UIBehaviour>("UIAreaRect");
    // Not a component, so it bypasses the helper above and has to spell out the prefix itself.
    GameModule().AddClass<FieldRectController, GameEntity>("KMatchThree.Core.FieldRectController");
    // Also registered outside the component helper, under its short name, with SpaceCamera as its
    // parent.
    AddCoreClass<LevelCamera, SpaceCamera>("LevelCamera");
}

} // namespace KMatchThree::inline Core
