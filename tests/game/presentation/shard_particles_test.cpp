/*
 * Checks bursts of shards in a live scene, one kind moved by its own arithmetic and one by rigid
 * bodies. Authored shards hang under a shared root and are listed with counts in particleInfos;
 * Clear turns that list into particles, and Play fills liveParticles from them. Settings and the
 * Callback record go in before Play or NewParticle, because the starting speeds are taken there.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "framework/behaviours/collision_2d_event.h"
#include "framework/routines/global_coroutine.h"
#include "game/game_module.h"
#include "game/presentation/physic_particles.h"
#include "game/presentation/shard_particles.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

class Shards : public FrameworkTest {
protected:
    Shards() {
        RegisterGame();
        Launch();
    }
    ~Shards() override { root.Destroy(); }

    SceneObject& Shard(const std::string& name) { return SceneObject::Create(name, &root); }

    SceneObject& root = SceneObject::Create("Burst");
};

TEST_F(Shards, MakeAsManyShardsAsTheirCountsAndKeepTheAuthoredOnesForTheNextBurst) {
    auto& shards = root.AddComponent<ShardParticles>();
    SceneObject& single = Shard("Single");
    SceneObject& none = Shard("None");
    SceneObject& triple = Shard("Triple");
    triple.SetLocalPosition({.2f, .1f, 0});
    shards.particleInfos = {{&single, 1}, {&none, 0}, {&triple, 3}};
    shards.Clear();
    ASSERT_TRUE(shards.particles);
    // Counts 1, 0 and 3 give 1 + 0 + 3 = 4 objects: first the authored Single and Triple, then the
    // two copies that bring Triple up to three.
    ASSERT_EQ(shards.particles->size(), 4U);
    EXPECT_EQ((*shards.particles)[0].Get(), &single);
    EXPECT_EQ((*shards.particles)[1].Get(), &triple);
    for (const auto& made : *shards.particles) {
        EXPECT_FALSE(made->IsActiveSelf()) << "a cleared burst hides them all";
        EXPECT_EQ(made->Parent(), &root);
    }
    for (std::size_t copy = 2; copy < 4; ++copy) {
        EXPECT_EQ((*shards.particles)[copy]->name, "Triple");
        EXPECT_EQ((*shards.particles)[copy]->Position(), triple.Position());
    }

    // With the defaults each lives a second, and the whole burst is over after it.
    shards.Play(GlobalCoroutine::GetCore());
    EXPECT_TRUE(shards.IsPlaying());
    EXPECT_EQ(shards.liveParticles.size(), 4U);
    for (const auto& particle : shards.liveParticles) {
        EXPECT_EQ(particle.lifetime, 1);
        EXPECT_LE(std::abs(particle.speed.x), 1);
        EXPECT_LE(std::abs(particle.speed.y), 1);
        EXPECT_EQ(particle.transform->LocalScale(), Vector3(0)) << "they grow from nothing";
        EXPECT_TRUE(particle.transform->IsActiveSelf());
    }
    // 25 frames of 1/30 s make about 0.83 s, short of the one-second life; the next ten bring it
    // to about 1.17 s, past it.
    RunFrames(25, 1.f / 30);
    EXPECT_TRUE(shards.IsPlaying());
    RunFrames(10, 1.f / 30);
    EXPECT_FALSE(shards.IsPlaying());
    EXPECT_FALSE(single.IsActiveSelf());
    EXPECT_TRUE(none.IsActiveSelf()) << "a shard of count 0 takes no part";

    // A component that is made again keeps the authored shards and drops its copies.
    const Handle<SceneObject> copy = (*shards.particles)[2];
    shards.particleInfos = {{&triple, 1}};
    // With the list gone, Clear has to build it again from particleInfos; one entry of count 1
    // needs no copy, so the authored Triple stands alone in it.
    shards.particles.reset();
    shards.Clear();
    RunFrames(1);
    EXPECT_THAT(*shards.particles, ElementsAre(Handle<SceneObject>(&triple)));
}

TEST_F(Shards, SpeedUpByGravityBeforeTheyMove) {
    auto& shards = root.AddComponent<ShardParticles>();
    shards.initialSpeedX = shards.initialSpeedY = 0;
    shards.rotation = 90;
    SceneObject& shard = Shard("Shard");
    auto particle = shards.NewParticle(&shard);
    EXPECT_EQ(particle.position, Vector2());
    // One step of 0.1 s: the speed becomes -0.1, and -0.1 times 0.1 s moves the shard by -0.01;
    // moving first would have left it at 0. The turn is 90 degrees a second times 0.1 s, so 9.
    shards.UpdateParticle(particle, .1f);
    EXPECT_FLOAT_EQ(particle.speed.y, -.1f);
    EXPECT_FLOAT_EQ(particle.position.y, -.01f) << "the new speed carries it";
    EXPECT_EQ(particle.position.x, 0);
    EXPECT_FLOAT_EQ(shard.LocalPosition().y, -.01f);
    EXPECT_NEAR(shard.LocalAngle(), 9, 1e-3f);
    EXPECT_NEAR(shard.LocalScale().x, .1f, 1e-6f) << "a tenth of its life at the linear curve";

    // An impulse adds to every starting speed, and a dead shard is only hidden.
    ShardParticelsEffectLogicProvider::Callback push;
    push.impulse = {2, 3};
    shards.Callback(push);
    particle = shards.NewParticle(&shard);
    EXPECT_EQ(particle.speed, Vector2(2, 3));
    // 1.5 s is longer than the one-second life, so the step ends the particle before its speed of
    // (2, 3) is applied to the position.
    shards.UpdateParticle(particle, 1.5f);
    EXPECT_FALSE(particle.IsAlive());
    EXPECT_FALSE(shard.IsActiveSelf());
    EXPECT_EQ(particle.position, Vector2()) << "it stopped where it died";
}

// Two shards that start at one spot with one velocity, and a wall to their right.
class PhysicShards : public Shards {
protected:
    PhysicShards() {
        for (const char* name : {"Left", "Right"}) {
            SceneObject& shard = Shard(name);
            shard.AddComponent<RigidBody>().gravityScale = 0;
            shard.AddComponent<CircleCollider>().radius = .1f;
            shard.AddComponent<Collision2DEvent>();
            shard.SetActive(false);
            shards.particleInfos.push_back({&shard, 1});
        }
        shards.initialSpeedX = 1;
        shards.initialSpeedY = 0;
        shards.rotation = 0;
        // The test runs 17 + 2 + 6 + 90 = 115 frames of 1/60 s, about 1.9 s, so with three seconds
        // of life neither shard dies of age before the test switches one off.
        shards.lifetime = 3;
        shards.initialScale = 1;
        SceneObject& wall = SceneObject::Create("Wall", &root);
        wall.AddComponent<BoxCollider>().size = {.2f, 4};
        wall.SetLocalPosition({1.2f, 0, 0});
    }

    // Reads the first two entries of particles, so the burst must have built them before this is
    // called; counts of 1 make these two Left and Right.
    bool Ignoring() const {
        const auto& bodies = *shards.particles;
        return bodies[0]->Object().GetComponent<Collider>()->Ignores(
            *bodies[1]->Object().GetComponent<Collider>());
    }

    PhysicParticles& shards = root.AddComponent<PhysicParticles>();
};

TEST_F(PhysicShards, PassThroughEachOtherForAMomentAndReportEveryCollisionAfterwards) {
    std::vector<std::pair<std::string, std::string>> hits;
    ShardParticelsEffectLogicProvider::Callback record;
    record.onParticleCollision = [&hits](const Collision& collision, PhysicParticle& particle) {
        hits.emplace_back(particle.rigidbody->Object().name,
                          collision.other ? collision.other->Object().name : "");
    };
    shards.Callback(record);
    shards.Play(GlobalCoroutine::GetCore());
    ASSERT_EQ(shards.liveParticles.size(), 2U);
    for (const auto& particle : shards.liveParticles)
        EXPECT_EQ(particle->rigidbody->velocity, Vector2(1, 0));
    EXPECT_TRUE(Ignoring());

    // They overlap, and ignore it until 0.3 s have passed.
    RunFrames(17, 1.f / 60);
    // 17 frames are about 0.283 s, just short of the limit; two more make about 0.317 s.
    EXPECT_TRUE(Ignoring());
    EXPECT_TRUE(hits.empty());
    RunFrames(2, 1.f / 60);
    EXPECT_FALSE(Ignoring());
    RunFrames(6, 1.f / 60);
    // Each shard reports the contact from its own side, hence both orders; a superset leaves room
    // for repeated reports.
    EXPECT_THAT(hits,
                testing::IsSupersetOf({std::pair<std::string, std::string>("Left", "Right"),
                                       std::pair<std::string, std::string>("Right", "Left")}));

    // The shard that reaches the wall reports that too, with its own particle.
    hits.clear();
    RunFrames(90, 1.f / 60);
    EXPECT_THAT(hits, testing::Contains(testing::Pair(testing::_, "Wall")));

    // A shard that something else switches off dies at the next step.
    shards.liveParticles.front()->rigidbody->Object().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(shards.liveParticles.size(), 1U);
    // One shard is still alive here, so it is Rollout and not age that ends the burst.
    shards.Rollout();
    EXPECT_FALSE(shards.IsPlaying());
}

} // namespace
} // namespace KMatchThree
