/*
 * Plays a burst of shards as an effect and moves those shards frame by frame. The provider finds
 * the shard component on the effect's body, hands it the emitter's settings, starts it on the
 * space's coroutine core and waits until it stops playing. The component builds its shard objects
 * once, reuses them for later bursts and keeps the flying ones in liveParticles, whose emptiness
 * means that the burst is over. Play and Clear both raise the burst number, which is how a routine
 * still running learns that it has been replaced.
 */
#include "game/presentation/shard_particles.h"

#include "base/utilities/k_random.h"
#include "base/utilities/random_extensions.h"
#include "engine/app/frame_time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/field_table.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

float Draw(FloatRange range) {
    return Range(KRandom::Main(), range);
}

// The share of its life that a shard has lived; a shard without a life has lived it all.
float Age(float time, float lifetime) {
    // A time of .5 in a life of 2 gives .25; the test keeps a zero life from dividing by zero.
    return lifetime > 0 ? time / lifetime : 1;
}

} // namespace

bool PhysicParticle::IsAlive() const {
    // A shard that has reached exactly its lifetime still counts as alive; one whose rigid body is
    // gone or switched off does not.
    return lifetime >= time && rigidbody && rigidbody->Object().IsActiveSelf();
}

bool ShardParticelsEffectLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<IShardParticles>());
}

Routine ShardParticelsEffectLogicProvider::Logic(std::shared_ptr<LiveContext> context,
                                                 std::shared_ptr<const EffectCallbacks> callbacks,
                                                 std::shared_ptr<Effect> effect) const {
    return Watching(std::move(context), std::move(callbacks), effect->GetEffectBody());
}

Routine
ShardParticelsEffectLogicProvider::Watching(std::shared_ptr<LiveContext> context,
                                            std::shared_ptr<const EffectCallbacks> callbacks,
                                            Lease<EffectBody> body) {
    if (!body)
        co_return;
    const Handle<IShardParticles> shards = body->Object().GetComponent<IShardParticles>();
    // The burst runs on the space's own coroutine core, so without a space there is nothing to run
    // it on.
    const auto space = context ? context->GetArgument<Space>() : nullptr;
    if (!shards || !space)
        co_return;
    // Settings go in before Play, because a shard takes the impulse into its speed at the moment
    // it is made.
    if (callbacks)
        for (const auto& record : *callbacks)
            if (const auto* const settings = dynamic_cast<const Callback*>(record.get()))
                shards->Callback(*settings);
    shards->Play(space->coroutine);
    // A body that has gone on to another owner is no longer ours to watch or clear.
    while (body && shards && shards->IsPlaying())
        co_yield NextStep;
    if (body && shards)
        shards->Clear();
}

void ShardParticleInfo::Describe(FieldTable<ShardParticleInfo>& table) {
    table.Field("transform", &ShardParticleInfo::transform);
    table.Field("count", &ShardParticleInfo::count);
}

// The info comes by value: the generator runs lazily, and its frame must own what it reads between
// two yields.
Generator<Handle<SceneObject>> ShardParticleInfo::Walk(ShardParticleInfo info) {
    if (!info.transform || info.count <= 0)
        co_return;
    co_yield info.transform;
    // Starts at 1 because the authored shard was already yielded: a count of 3 makes two clones.
    for (int copy = 1; copy < info.count; ++copy) {
        SceneObject& made = info.transform->Clone(info.transform->Parent());
        made.name = info.transform->name;
        made.SetPosition(info.transform->Position());
        made.SetRotation(info.transform->Rotation());
        co_yield Handle<SceneObject>(&made);
    }
}

void ShardParticles::Describe(FieldTable<ShardParticles>& table) {
    table.Field("lifetime", &ShardParticles::lifetime);
    table.Field("initialScale", &ShardParticles::initialScale);
    table.Field("scaleOverLivetime", &ShardParticles::scaleOverLivetime);
    table.Field("initialRotation", &ShardParticles::initialRotation);
    table.Field("rotation", &ShardParticles::rotation);
    table.Field("randomRotationAsix", &ShardParticles::randomRotationAsix);
    table.Field("initialSpeedX", &ShardParticles::initialSpeedX);
    table.Field("initialSpeedY", &ShardParticles::initialSpeedY);
    table.Field("gravity", &ShardParticles::gravity);
    table.Field("particleInfos", &ShardParticles::particleInfos);
}

void ShardParticles::Initialize() {
    // Copies of an earlier build go first, or they would stay in the scene beside the new ones.
    if (particles)
        DestroyInstances();
    // From here on an empty list means built without shards, unlike an unset one, which means not
    // built yet.
    particles.emplace();
    for (const ParticleInfo& info : particleInfos)
        for (Handle<SceneObject> shard : info.Emit())
            particles->push_back(std::move(shard));
}

void ShardParticles::DestroyInstances() {
    // The list must be set here. Authored shards are spared, since the next Emit clones from them.
    for (const Handle<SceneObject>& shard : *particles)
        if (shard && std::ranges::none_of(particleInfos, [&shard](const ParticleInfo& info) {
                return info.transform == shard;
            }))
            shard->Destroy();
    particles.reset();
}

void ShardParticles::Callback(const ShardParticelsEffectLogicProvider::Callback& callback) {
    impulse = callback.impulse;
}

void ShardParticles::Play(CoroutineCore& coroutine) {
    if (!particles)
        Initialize();
    if (particles->empty())
        return;
    // The new number ends a burst in flight: a routine started with 4 finds 5 at its next check
    // and stops.
    coroutine.Run(Playing(this, ++burst));
}

// Static, with a handle in place of this, so that the routine can notice between frames that its
// component has gone.
Routine ShardParticles::Playing(Handle<ShardParticles> self, int burst) {
    self->liveParticles.clear();
    for (const Handle<SceneObject>& shard : *self->particles)
        if (shard)
            self->liveParticles.push_back(self->NewParticle(shard));
    // A later burst or a Clear ends this one.
    while (self && self->burst == burst && !self->liveParticles.empty()) {
        co_yield NextStep;
        // Tested again after the pause and before liveParticles is touched, as the list may by now
        // belong to a later burst.
        if (!self || self->burst != burst)
            co_return;
        const float delta = self->FrameDelta();
        for (Particle& particle : self->liveParticles)
            self->UpdateParticle(particle, delta);
        // UpdateParticle has already hidden the expired ones; taking them out is what lets the
        // loop and IsPlaying end.
        std::erase_if(self->liveParticles,
                      [](const Particle& particle) { return !particle.IsAlive(); });
    }
}

ShardParticles::Particle ShardParticles::NewParticle(Handle<SceneObject> transform) const {
    Particle particle;
    particle.transform = std::move(transform);
    particle.lifetime = Draw(lifetime);
    particle.rotation = Draw(initialRotation);
    // Turns the z axis by three random angles. Without this the shard keeps the default axis and
    // spins in the plane of the screen.
    if (randomRotationAsix) {
        const float x = KRandom::Main().Range(0.f, 360.f);
        const float y = KRandom::Main().Range(0.f, 360.f);
        const float z = KRandom::Main().Range(0.f, 360.f);
        particle.asix = RotationFromEuler({x, y, z}) * Vector3(0, 0, 1);
    }
    // Drawn into named values one after the other, since the order in which a call evaluates its
    // arguments is unspecified and the random sequence would depend on it.
    const float speedX = Draw(initialSpeedX);
    const float speedY = Draw(initialSpeedY);
    particle.speed = Vector2(speedX, speedY) + impulse;
    particle.rotationSpeed = Draw(rotation);
    particle.scale = Draw(initialScale);
    // A step of zero ages and moves nothing, but switches the shard on and gives it its starting
    // place, turn and scale before the first frame.
    UpdateParticle(particle, 0);
    return particle;
}

void ShardParticles::UpdateParticle(Particle& particle, float deltaTime) const {
    // Ageing comes first, so the step that outlives the shard hides it without moving it: a life
    // of 1 at time .98 with a step of .05 reaches 1.03.
    particle.Update(deltaTime);
    if (!particle.transform)
        return;
    SceneObject& shard = *particle.transform;
    shard.SetActive(particle.IsAlive());
    if (!particle.IsAlive())
        return;
    // Speed changes before position, so the new speed already counts: an upward speed of 1 under
    // gravity -1 and a step of .1 becomes .9 and lifts the shard by .09.
    particle.speed += gravity * deltaTime;
    particle.position += particle.speed * deltaTime;
    particle.rotation += particle.rotationSpeed * deltaTime;
    shard.SetLocalPosition({particle.position, 0});
    shard.SetLocalRotation(RotationAbout(particle.asix, particle.rotation));
    shard.SetLocalScale(Vector3(particle.scale *
                                scaleOverLivetime.Evaluate(Age(particle.time, particle.lifetime))));
}

void ShardParticles::Clear() {
    // Builds the shards even on a body that has not played, so that the authored ones get hidden
    // too.
    if (!particles)
        Initialize();
    ++burst;
    liveParticles.clear();
    for (const Handle<SceneObject>& shard : *particles)
        if (shard)
            shard->SetActive(false);
}

float ShardParticles::FrameDelta() const {
    // The space's clock, once one has been handed over, takes the place of the global frame time.
    return time ? time->Delta() : FrameTime::Delta();
}

} // namespace KMatchThree::inline Core
