/*
 * Throws out bursts of rigid-body shards, ages and scales them, and switches each off when its
 * life ends. The shards are made once, on the first Play or Clear, and reused by later bursts.
 * Play starts a coroutine that prepares every shard and then updates the live ones each frame. The
 * burst counter ties them together: a coroutine whose number is no longer the current one stops at
 * its next resume.
 */
#include "game/presentation/physic_particles.h"

#include "base/utilities/k_random.h"
#include "base/utilities/random_extensions.h"
#include "engine/app/frame_time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/field_table.h"
#include "framework/behaviours/collision_2d_event.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

float Draw(FloatRange range) {
    return Range(KRandom::Main(), range);
}

} // namespace

void PhysicParticles::Describe(FieldTable<PhysicParticles>& table) {
    table.Field("particleInfos", &PhysicParticles::particleInfos);
    table.Field("lifetime", &PhysicParticles::lifetime);
    table.Field("initialPositionOffset", &PhysicParticles::initialPositionOffset);
    table.Field("initialSpeedX", &PhysicParticles::initialSpeedX);
    table.Field("initialSpeedY", &PhysicParticles::initialSpeedY);
    table.Field("rotation", &PhysicParticles::rotation);
    table.Field("initialScale", &PhysicParticles::initialScale);
    table.Field("scaleOverLivetime", &PhysicParticles::scaleOverLivetime);
}

void PhysicParticles::Initialize() {
    if (particles)
        DestroyInstances();
    // Set even when no shard turns up, so that an empty result counts as initialized and the next
    // Play does not emit again.
    particles.emplace();
    for (const ParticleInfo& info : particleInfos)
        for (const Handle<SceneObject>& shard : info.Emit())
            if (Handle<RigidBody> body = shard->GetComponent<RigidBody>())
                particles->push_back(std::move(body));
}

void PhysicParticles::DestroyInstances() {
    // Needs the list to exist. An object that one of the infos itself points to is spared, and the
    // rest are destroyed.
    for (const Handle<RigidBody>& body : *particles)
        if (body && std::ranges::none_of(particleInfos, [&body](const ParticleInfo& info) {
                return info.transform.Get() == &body->Object();
            }))
            body->Object().Destroy();
    particles.reset();
}

void PhysicParticles::Callback(const ShardParticelsEffectLogicProvider::Callback& callback) {
    impulse = callback.impulse;
    if (callback.onParticleCollision)
        onParticleCollision.push_back(callback.onParticleCollision);
}

void PhysicParticles::Play(CoroutineCore& coroutine) {
    if (!particles)
        Initialize();
    if (particles->empty())
        return;
    // The new number retires a burst that is still running: with burst 1 in flight, this Play
    // makes it 2, and the older coroutine finds the mismatch and returns.
    coroutine.Run(Playing(this, ++burst));
}

// Static and given a handle, because the component can be gone by the time the coroutine resumes.
// The handle and the burst number are therefore tested again after the yield.
Routine PhysicParticles::Playing(Handle<PhysicParticles> self, int burst) {
    self->IgnoreCollisions(true);
    float countdown = ignoreDuration;
    self->liveParticles.clear();
    for (const Handle<RigidBody>& body : *self->particles)
        if (body)
            self->liveParticles.push_back(self->NewParticle(body));
    // A later burst or a Clear ends this one.
    while (self && self->burst == burst && !self->liveParticles.empty()) {
        co_yield NextStep;
        if (!self || self->burst != burst)
            co_return;
        const float delta = self->FrameDelta();
        // Collisions come back once, in the frame that takes the countdown to zero or below. With
        // frames of 0.2 s it goes from 0.3 to 0.1 to -0.1, so the second frame restores them.
        if (countdown > 0) {
            countdown -= delta;
            if (countdown <= 0)
                self->IgnoreCollisions(false);
        }
        // Iterates over a copy, so the live list may change while the shards are being switched on
        // or off.
        for (const auto& particle : std::vector(self->liveParticles))
            self->UpdateParticle(*particle, delta);
        std::erase_if(self->liveParticles,
                      [](const auto& particle) { return !particle->IsAlive(); });
    }
}

void PhysicParticles::IgnoreCollisions(bool value) const {
    if (!particles)
        return;
    std::vector<Handle<Collider>> colliders;
    for (const Handle<RigidBody>& body : *particles)
        if (body)
            for (const Handle<Collider>& collider : body->Object().GetComponents<Collider>())
                colliders.push_back(collider);
    // Starting at i + 1 visits each pair once and never pairs a collider with itself. The work
    // grows with the square of the count: 10 colliders make 45 pairs.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j)
            colliders[i]->SetIgnored(*colliders[j], value);
}

std::shared_ptr<PhysicParticles::Particle>
PhysicParticles::NewParticle(Handle<RigidBody> rigidbody) {
    auto particle = std::make_shared<Particle>();
    particle->rigidbody = rigidbody;
    SceneObject& shard = rigidbody->Object();
    // The particle holds the subscription, so the handler may hold the particle only weakly; a
    // strong pointer would keep both alive in a circle. The actions are copied before they run,
    // since one of them could add another.
    if (const Handle<Collision2DEvent> events = shard.GetComponent<Collision2DEvent>())
        particle->collision = events->onEnter.Subscribe(
            [self = Handle<PhysicParticles>(this),
             weak = std::weak_ptr<Particle>(particle)](const Collision& collision) {
                const auto hit = weak.lock();
                if (!self || !hit)
                    return;
                for (const ParticleCollisionAction& action : std::vector(self->onParticleCollision))
                    action(collision, *hit);
            });
    shard.SetActive(true);
    const float speedX = Draw(initialSpeedX);
    const float speedY = Draw(initialSpeedY);
    Vector2 velocity(speedX, speedY);
    const float offset = Draw(initialPositionOffset);
    const Vector3 centre = Object().Position();
    const float speed = glm::length(velocity);
    // A shard drawn with no speed has no direction, and starts at the centre instead of dividing
    // by zero.
    const Vector2 direction = speed > 0 ? velocity / speed : Vector2();
    shard.SetPosition(Vector3(Vector2(centre) + direction * offset, 0));
    // Added after the offset is applied, so the impulse changes the flight but not the starting
    // spot. Speeds (3, 4) with an offset of 0.5 start the shard (0.3, 0.4) from the centre, and an
    // impulse of (1, 0) then makes the velocity (4, 4).
    velocity += impulse;
    rigidbody->velocity = velocity;
    rigidbody->SetAngle(KRandom::Main().Range(0.f, 360.f));
    rigidbody->angularVelocity = Draw(rotation);
    particle->lifetime = Draw(lifetime);
    particle->time = 0;
    particle->scale = Draw(initialScale);
    // A step of no time gives the shard its starting scale before the first frame passes.
    UpdateParticle(*particle, 0);
    return particle;
}

void PhysicParticles::UpdateParticle(Particle& particle, float deltaTime) const {
    // Time runs on even when the body is gone, so such a particle still ages.
    particle.time += deltaTime;
    if (!particle.rigidbody)
        return;
    SceneObject& shard = particle.rigidbody->Object();
    // One that something else switched off stays off, and dies with that.
    shard.SetActive(particle.IsAlive());
    if (!particle.IsAlive()) {
        particle.collision = {};
        return;
    }
    // A lifetime of zero counts as fully aged, which avoids the division. At 0.5 s of a 2 s life
    // the curve is read at 0.25.
    const float age = particle.lifetime > 0 ? particle.time / particle.lifetime : 1;
    shard.SetLocalScale(Vector3(particle.scale * scaleOverLivetime.Evaluate(age)));
}

void PhysicParticles::Clear() {
    if (!particles)
        Initialize();
    // Ends a running burst at its next resume, before it can touch the shards again.
    ++burst;
    liveParticles.clear();
    for (const Handle<RigidBody>& body : *particles)
        if (body)
            body->Object().SetActive(false);
}

float PhysicParticles::FrameDelta() const {
    // Shards age on the space's clock once OnChangeTime has given one, and on the engine's frame
    // time until then.
    return time ? time->Delta() : FrameTime::Delta();
}

} // namespace KMatchThree::inline Core
