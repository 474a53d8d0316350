/*
 * Makes an effect for a named body, puts it into a field or a space, and lets it live for as long
 * as the logic providers of that body run. The overloads that take a Field or a Space create
 * through the first Emit and then add the result. Entering the space reaches OnAddToSpace, which
 * starts Living on the space's coroutine; Living runs the providers side by side and then kills
 * the effect.
 */
#include "game/presentation/effect.h"

#include "framework/bodies/asset_manager.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/presentation/effect_body.h"

namespace KMatchThree::inline Core {

const std::shared_ptr<const EffectCallbacks>& Effect::EmptyCallbacks() {
    static const auto empty = std::make_shared<const EffectCallbacks>();
    return empty;
}

std::shared_ptr<Effect> Effect::Emit(const std::string& bodyName, Vector2 position,
                                     EffectCallbacks callbacks) {
    if (bodyName.empty() || !AssetManager::GetTemplate<EffectBody>(bodyName))
        return nullptr;
    auto effect = New<Effect>(bodyName);
    effect->SetPosition(position);
    // An empty list leaves the shared empty one in place, so the pointer is not null either way.
    // It must be set before the effect enters a space, because Living hands it to the providers in
    // its first step.
    if (!callbacks.empty())
        effect->callbacks = std::make_shared<const EffectCallbacks>(std::move(callbacks));
    return effect;
}

std::shared_ptr<Effect> Effect::Emit(Field& field, const std::string& bodyName, Vector2 position,
                                     EffectCallbacks callbacks) {
    auto effect = Emit(bodyName, position, std::move(callbacks));
    if (effect)
        field.AddContent(effect);
    return effect;
}

std::shared_ptr<Effect> Effect::Emit(Field& field, const std::string& bodyName, Vector2 position) {
    return Emit(field, bodyName, position, {});
}

std::shared_ptr<Effect> Effect::Emit(Space& space, const std::string& bodyName, Vector2 position,
                                     EffectCallbacks callbacks) {
    auto effect = Emit(bodyName, position, std::move(callbacks));
    if (effect)
        space.AddItem(effect);
    return effect;
}

const Type& Effect::GetContentBaseType() const {
    return TypeOf<Effect>();
}

const Type& Effect::BodyType() const {
    return TypeOf<EffectBody>();
}

Lease<EffectBody> Effect::GetEffectBody() const {
    return BodyAs<EffectBody>();
}

void Effect::OnAddToSpace(Space& space) {
    LevelContent::OnAddToSpace(space);
    const Lease<EffectBody> body = GetEffectBody();
    // With no effect body there are no providers whose end could finish the effect, so it ends
    // here.
    if (!body) {
        Kill();
        return;
    }
    // On the core of the space that it entered, whose per-frame pass steps it once a frame; the
    // first step comes at once, so the providers have begun before the emitter goes on.
    const auto self = std::static_pointer_cast<Effect>(shared_from_this());
    std::ignore = Run(Living(self, body, Context()), &space.coroutine);
}

// Static, with parameters by value: the coroutine's frame holds its own references, so they
// outlast the caller's locals.
Routine Effect::Living(std::shared_ptr<Effect> effect, Lease<EffectBody> body,
                       std::shared_ptr<LiveContext> context) {
    std::vector<Routine> logics;
    if (body)
        for (const auto& provider : body->GetLogicProviders())
            logics.push_back(provider->Logic(context, effect->callbacks, effect));
    // The slowest provider sets the lifetime: a clip of 2 seconds beside a sound routine that ends
    // at once gives a kill after 2 seconds.
    co_yield Parallel(std::move(logics));
    // Someone else may have killed it already, with the board's context; that does no harm.
    effect->Kill();
}

} // namespace KMatchThree::inline Core
