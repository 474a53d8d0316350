#pragma once

#include "framework/bodies/contexted_behaviour.h"
#include "game/presentation/shard_particles.h"

#include <memory>
#include <optional>
#include <vector>

namespace KMatchThree::inline Core {

// Shards that the physics moves as rigid bodies: they fly off at a random speed and spin, pass
// through each other for their first 0.3 s so that they can leave the spot they share, and bounce
// off each other afterwards. Each collision that a shard begins is reported.
class PhysicParticles final : public BaseBehaviour,
                              public IReserved,
                              public IShardParticles,
                              public SpaceTime::ISensitiveComponent {
public:
    using ParticleInfo = ShardParticleInfo;
    using Particle = PhysicParticle;

    // How long the shards of a burst ignore each other.
    static constexpr float ignoreDuration = .3f;

    static void Describe(FieldTable<PhysicParticles>& table);

    void Play(CoroutineCore& coroutine) override;
    bool IsPlaying() const override { return !liveParticles.empty(); }
    void Clear() override;
    // Takes the impulse, and keeps the collision action for the rest of its life.
    void Callback(const ShardParticelsEffectLogicProvider::Callback& callback) override;
    void OnChangeTime(const std::shared_ptr<SpaceTime>& value) override { time = value; }
    // A body going back to the pool is cleared.
    void Rollout() override { Clear(); }

    // Whether the shards' colliders pass through each other, pair by pair.
    void IgnoreCollisions(bool value) const;
    std::shared_ptr<Particle> NewParticle(Handle<RigidBody> rigidbody);
    // Ages it and scales it; the physics moves and turns it.
    void UpdateParticle(Particle& particle, float deltaTime) const;

    std::vector<ParticleInfo> particleInfos;
    FloatRange lifetime{1};
    FloatRange initialPositionOffset{0};
    FloatRange initialSpeedX{-1, 1};
    FloatRange initialSpeedY{-1, 1};
    FloatRange rotation{-360, 360};
    FloatRange initialScale{1};
    AnimationCurve scaleOverLivetime = AnimationCurve::Linear(0, 1);
    // Those of the shards that have a rigid body.
    std::optional<std::vector<Handle<RigidBody>>> particles;
    Vector2 impulse;
    std::shared_ptr<SpaceTime> time;
    std::vector<std::shared_ptr<Particle>> liveParticles;
    std::vector<ParticleCollisionAction> onParticleCollision;

private:
    void Initialize();
    void DestroyInstances();
    float FrameDelta() const;
    static Routine Playing(Handle<PhysicParticles> self, int burst);

    int burst = 0;
};

} // namespace KMatchThree::inline Core
