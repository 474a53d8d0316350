#pragma once

#include "base/utilities/ranges.h"
#include "base/utilities/routine.h"
#include "base/utilities/sequence.h"
#include "engine/animation/animation_curve.h"
#include "engine/core/event.h"
#include "engine/physics/collision.h"
#include "engine/scene/field_codec.h"
#include "framework/behaviours/base_behaviour.h"
#include "framework/routines/coroutine_core.h"
#include "framework/spaces/space_time.h"
#include "game/presentation/effect_body.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kovalt::inline Engine {

// A range is authored as one number, or as its two bounds.
template <>
struct FieldCodec<FloatRange> {
    static FloatRange Read(const DataNode& node, SceneObject* owner) {
        const auto bounds = ReadValue<Vector2>(node, owner);
        return {bounds.x, bounds.y};
    }
};

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

// One shard of a physical burst, which the physics moves.
class PhysicParticle {
public:
    bool IsAlive() const;

    Handle<RigidBody> rigidbody;
    float lifetime = 0;
    float time = 0;
    float scale = 1;
    // Its collisions, while it flies.
    Subscription collision;
};

// Called for each collision that a shard of a physical burst begins.
using ParticleCollisionAction = std::function<void(const Collision&, PhysicParticle&)>;

// Drives the shards of a body: one burst for each effect, watched until its last shard has gone.
class ShardParticelsEffectLogicProvider final : public IEffectLogicProvider {
public:
    // What an emitter gives the next burst: a push for every shard, and who hears of collisions.
    struct Callback final : IEffectCallback {
        Vector2 impulse;
        ParticleCollisionAction onParticleCollision;
    };

    // A body whose root plays shards.
    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Watching(std::shared_ptr<LiveContext> context,
                            std::shared_ptr<const EffectCallbacks> callbacks,
                            Lease<EffectBody> body);
};

// The broken pieces of an item, authored as sprites of a body, that fly apart for a while.
class IShardParticles {
public:
    virtual ~IShardParticles() = default;

    // A fresh burst of every shard, on that core.
    virtual void Play(CoroutineCore& coroutine) = 0;
    virtual bool IsPlaying() const = 0;
    // Ends the burst and hides every shard.
    virtual void Clear() = 0;
    // The emitter's settings for the next burst.
    virtual void Callback(const ShardParticelsEffectLogicProvider::Callback& callback) = 0;
};

// An authored shard and how many shards are made of it, itself the first.
struct ShardParticleInfo {
    static void Describe(FieldTable<ShardParticleInfo>& table);

    // The shard itself while the count is above 0, then copies of it beside it, of its name and
    // at its place.
    Sequence<Handle<SceneObject>> Emit() const {
        return Sequence<Handle<SceneObject>>(&Walk, *this);
    }

    Handle<SceneObject> transform;
    int count = 1;

private:
    static Generator<Handle<SceneObject>> Walk(ShardParticleInfo info);
};

// Shards that it moves itself: each flies off at a random speed under a constant gravity, spins,
// changes its size over its life and vanishes. It needs no physics.
class ShardParticles final : public BaseBehaviour,
                             public IShardParticles,
                             public SpaceTime::ISensitiveComponent {
public:
    using ParticleInfo = ShardParticleInfo;

    // One shard of a burst.
    class Particle {
    public:
        bool IsAlive() const { return lifetime >= time; }
        void Update(float deltaTime) { time += deltaTime; }

        Handle<SceneObject> transform;
        float lifetime = 0;
        float time = 0;
        Vector2 position;
        float rotation = 0;
        Vector2 speed;
        float rotationSpeed = 0;
        float scale = 1;
        Vector3 asix{0, 0, 1};
    };

    static void Describe(FieldTable<ShardParticles>& table);

    void Play(CoroutineCore& coroutine) override;
    bool IsPlaying() const override { return !liveParticles.empty(); }
    void Clear() override;
    // Takes the impulse; a collision action means nothing to shards that never collide.
    void Callback(const ShardParticelsEffectLogicProvider::Callback& callback) override;
    void OnChangeTime(const std::shared_ptr<SpaceTime>& value) override { time = value; }

    // A new shard of the burst, placed where it starts.
    Particle NewParticle(Handle<SceneObject> transform) const;
    // Ages it; while it lives, speeds it up by gravity, then moves and turns it.
    void UpdateParticle(Particle& particle, float deltaTime) const;

    FloatRange lifetime{1};
    FloatRange initialScale{1};
    AnimationCurve scaleOverLivetime = AnimationCurve::Linear(0, 1);
    FloatRange initialRotation{0};
    FloatRange rotation{-360, 360};
    bool randomRotationAsix = false;
    FloatRange initialSpeedX{-1, 1};
    FloatRange initialSpeedY{-1, 1};
    Vector2 gravity{0, -1};
    std::vector<ParticleInfo> particleInfos;
    std::optional<std::vector<Handle<SceneObject>>> particles;
    Vector2 impulse;
    std::vector<Particle> liveParticles;
    std::shared_ptr<SpaceTime> time;

private:
    void Initialize();
    void DestroyInstances();
    float FrameDelta() const;
    static Routine Playing(Handle<ShardParticles> self, int burst);

    // Counts the bursts, so that a routine knows when its own has been ended.
    int burst = 0;
};

} // namespace KMatchThree::inline Core
