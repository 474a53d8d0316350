/*
 * Runs the physics world through whole frames or through Simulate and checks motion, contacts and
 * reports. Scenes are written as text; a test then changes objects from code, lets steps pass and
 * reads back places, speeds or what an Ear heard. Ear is the shared probe: it logs the reports
 * sent to its object, and its onBegin lets a test act from inside a report. In the default mode
 * frames advance the world; in Script mode only Simulate does. The last test makes and resets the
 * globals itself, without the fixture.
 */
#include "engine/app/application.h"
#include "engine/app/frame_time.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <random>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A ball a little above a floor whose top is at 0.
constexpr const char* ballAndFloor = R"(
Floor: {position: [0, -1], BoxCollider: {size: [20, 2]}}
Ball: {position: [0, 1], RigidBody: {}, CircleCollider: {}}
)";

// Writes down what it hears, a run of stays as one.
struct Ear : Component, CollisionListener {
    void OnCollisionBegin(const Collision& collision) override {
        // The report is logged and kept before onBegin runs, so the log holds it even if onBegin
        // throws.
        Hear("begin", collision);
        begun = collision;
        if (onBegin)
            onBegin();
    }
    void OnCollisionStay(const Collision& collision) override { Hear("stay", collision); }
    void OnCollisionEnd(const Collision& collision) override { Hear("end", collision); }

    void Hear(const std::string& what, const Collision& collision) {
        // An end may arrive after the other collider was destroyed; other is then null and the
        // line reads gone.
        const auto line = what + ' ' + (collision.other ? collision.other->Object().name : "gone");
        // A stay is dropped only if the line before is the same stay, so stays with two others in
        // turn are all written down.
        if (what != "stay" || heard.empty() || heard.back() != line)
            heard.push_back(line);
    }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    Collision begun;
    std::function<void()> onBegin;
};

class PhysicsTest : public EngineTest {
protected:
    void RunSteps(int count) { RunFrames(count, FrameTime::fixedStep); }
    static Ear& Listen(std::string_view path) { return ObjectAt(path).AddComponent<Ear>(); }
    static Vector3 PositionOf(std::string_view path) { return ObjectAt(path).Position(); }

    PhysicsWorld& world = PhysicsWorld::Instance();
};

TEST_F(PhysicsTest, ABodyMovesAsItsFieldsSay) {
    // One second at velocity 2 and 90 degrees per second. The exact fall would be 9.81 / 2 =
    // 4.905; moving in steps brings it near 5, and half the gravity upwards near 2.5. With damping
    // 2 the way is 2 * (1 - e^-2) / 2 = .86. A kinematic body ignores gravity, a static one its
    // velocity too.
    const struct {
        const char* fields;
        Vector2 position;
        float angle;
    } cases[] = {
        {"kind: dynamic", {2, -5}, 90},
        {"gravityScale: -0.5", {2, 2.5f}, 90},
        {"gravityScale: 0, damping: 2", {.86f, 0}, 90},
        {"gravityScale: 0, angularDamping: 2", {2, 0}, 38.7f},
        {"kind: kinematic", {2, 0}, 90},
        {"kind: static", {0, 0}, 0},
        {"enabled: false", {0, 0}, 0},
    };
    std::string scene;
    // The field text doubles as the object's name, quoted because it holds a colon, so the checks
    // below can find each body by it.
    for (const auto& [fields, position, angle] : cases)
        scene += fmt::format(
            "'{0}': {{RigidBody: {{velocity: [2, 0], angularVelocity: 90, {0}}}}}\n", fields);
    Start(scene);
    world.mode = SimulationMode::Script;
    world.Simulate(1);

    for (const auto& [fields, position, angle] : cases) {
        EXPECT_NEAR(PositionOf(fields).x, position.x, .01) << fields;
        EXPECT_NEAR(PositionOf(fields).y, position.y, .01) << fields;
        EXPECT_NEAR(ComponentAt<RigidBody>(fields).Angle(), angle, .1) << fields;
    }
}

TEST_F(PhysicsTest, MotionIsEvenAtAnyFrameRateAlsoUnderAMovingParent) {
    Start(R"(
Board:
  scale: 2
  angle: 30
  children:
    Shard:
      position: [0, 0, 3]
      RigidBody: {gravityScale: 0, velocity: [3, 0], angularVelocity: 720}
)");
    SceneObject& board = ObjectAt("Board");
    const SceneObject& shard = ObjectAt("Board/Shard");
    RunSteps(2);

    for (const float rate : {24.f, 60.f, 144.f})
        for (const float slide : {0.f, .1f})
            for (int frame = 0; frame < 50; ++frame) {
                const float x = shard.Position().x, angle = shard.Angle();
                board.SetPosition(board.Position() + Vector3(slide, 0, 0));
                RunFrames(1, 1 / rate);
                // Velocity is in world units, untouched by the parent's scale and angle, while the
                // parent's slide is added in full: at 24 frames a second, 3 / 24 + .1 = .225.
                ASSERT_NEAR(shard.Position().x - x, 3 / rate + slide, 1e-4) << rate;
                ASSERT_NEAR(std::remainder(shard.Angle() - angle, 360), 720 / rate, 1e-2) << rate;
            }
    EXPECT_NEAR(shard.Position().z, 6, 1e-3);
}

TEST_F(PhysicsTest, TheFrameRateDoesNotChangeTheOutcome) {
    // Each run plays a fresh clone of the inactive Game and records the spin at every fixed step,
    // whatever the frame length. The clone is switched off at the end, so that it cannot touch the
    // next one.
    const auto play = [this](float rate) {
        SceneObject& copy = ObjectAt("Game").Clone();
        copy.SetActive(true);
        const RigidBody& die = *copy.GetComponentInChildren<RigidBody>();
        std::vector<float> spins;
        const Subscription steps = Application::Instance().onFixedStep.Subscribe(
            [&] { spins.push_back(die.angularVelocity); });
        while (spins.size() < 100)
            RunFrames(1, 1 / rate);
        copy.SetActive(false);
        return spins;
    };
    Start(R"(
Game:
  active: false
  scale: 0.7
  children:
    Floor: {angle: 5, BoxCollider: {size: [40, 1]}}
    Die: {position: [0, 3], angle: 20, RigidBody: {}, BoxCollider: {bounciness: 0.6}}
)");

    const std::vector<float> spins = play(60);
    // Two runs in which the die never turned would also be equal, so this makes sure that it does.
    EXPECT_NE(spins[50], 0);
    EXPECT_EQ(play(144), spins);
}

TEST_F(PhysicsTest, ABodyStartsFromWhereCodePutsIt) {
    Start("Shard: {RigidBody: {gravityScale: 0, velocity: [50, 0]}, CircleCollider: {}}");
    // Three ways to get a body that has moved before: take it in flight, clone it, or switch it
    // off and on as a pool would.
    const std::function<SceneObject&(SceneObject&)> ways[] = {
        [](SceneObject& flying) -> SceneObject& { return flying; },
        [](SceneObject& original) -> SceneObject& { return original.Clone(); },
        [](SceneObject& pooled) -> SceneObject& {
            pooled.SetActive(false);
            pooled.SetActive(true);
            return pooled;
        },
    };
    float x = 0;
    for (const auto& obtain : ways) {
        RunFrames(5);
        SceneObject& shard = obtain(ObjectAt("Shard"));
        RigidBody& body = *shard.GetComponent<RigidBody>();
        body.velocity = {0, 1};
        // x is lowered here and read again in the next line, so the two must keep their order: the
        // places are -10, -20, -30 and the angles 10, 20, 30.
        shard.SetPosition({x -= 10, 0, 0});
        body.SetAngle(-x);

        // The very first frame must not show it on the way from its old place.
        for (int frame = 1; frame <= 30; ++frame) {
            RunFrames();
            ASSERT_EQ(shard.Position().x, x);
            // The shown height may lie up to one step off the exact one, while x has to match
            // exactly from the first frame.
            ASSERT_NEAR(shard.Position().y, frame / 60.f, FrameTime::fixedStep + 1e-4);
            ASSERT_NEAR(shard.Angle(), -x, 1e-3);
        }
    }
}

TEST_F(PhysicsTest, CollidersFollowTheWorldPlaceAndScaleOfTheirObjects) {
    Start(R"(
Board:
  position: [30, 10]
  scale: 2
  children:
    Floor: {BoxCollider: {size: [10, 1], offset: [0, -2]}}
    Ball: {position: [4, 0], scale: [-0.5, 0.25], RigidBody: {}, CircleCollider: {radius: 1}}
    Crate: {position: [-4, 0], RigidBody: {}, BoxCollider: {size: [1, 0.5], offset: [0, 0.5]}}
)");
    RunSteps(100);
    // The floor's centre is at 10 - 2 * 2 = 6 and its half height is 1, so its top is at 7. The
    // ball's radius follows the larger scale without its sign, 1 * .5 * 2 = 1. The crate's
    // collider is 1 high and centred 1 above its object, which therefore rests .5 below the top.
    EXPECT_NEAR(PositionOf("Board/Ball").y, 7 + 1, .03);
    EXPECT_NEAR(PositionOf("Board/Crate").y, 7 - .5, .03);

    ObjectAt("Board/Floor").SetLocalPosition({0, -1, 0});
    ObjectAt("Board/Ball").SetLocalScale(Vector3(0));
    RunSteps(100);
    // The floor went down by 1 * 2, so its top is at 5; a ball scaled to zero rests on it like a
    // point.
    EXPECT_NEAR(PositionOf("Board/Ball").y, 5, .03);
    EXPECT_NEAR(PositionOf("Board/Crate").y, 5 - .5, .03);
}

TEST_F(PhysicsTest, FrictionDecidesHowFarABodySlides) {
    Start(R"(
Floor: {position: [0, -1], BoxCollider: {size: [90, 2], friction: 0.5}}
Rough: {position: [0, 0.51], RigidBody: {velocity: [-3, 0]}, BoxCollider: {friction: 0.5}}
Slick: {position: [2, 0.51], RigidBody: {velocity: [3, 0]}, BoxCollider: {friction: 0}}
)");
    RunSteps(51);
    // Braking at .5 * 9.81, the speed of 3 is used up after 9 / 9.81 = .92 units. One side without
    // friction is enough for Slick to keep its speed.
    EXPECT_NEAR(PositionOf("Rough").x, -.9, .05);
    EXPECT_NEAR(PositionOf("Slick").x, 5, .05);
}

TEST_F(PhysicsTest, AFastBounceIsReportedToBothSides) {
    Start(R"(
Wall: {position: [3, 0], BoxCollider: {size: [0.1, 10]}}
Ball:
  position: [0, 2]
  RigidBody: {gravityScale: 0, velocity: [60, 0]}
  CircleCollider: {radius: 0.1, bounciness: 0.5}
)");
    // The ball reaches the wall within ten steps, so it covers more than the wall's thickness of
    // .1 in each and could otherwise pass between two steps.
    Ear &ball = Listen("Ball"), &wall = Listen("Wall"), &deaf = Listen("Ball");
    deaf.SetEnabled(false);
    RunSteps(10);

    EXPECT_NEAR(ComponentAt<RigidBody>("Ball").velocity.x, -30, .01);
    EXPECT_THAT(ball.Take(), ElementsAre("begin Wall", "end Wall"));
    EXPECT_THAT(wall.Take(), ElementsAre("begin Ball", "end Ball"));
    EXPECT_THAT(deaf.Take(), IsEmpty());
    EXPECT_NEAR(ball.begun.point.x, 2.95, .02);
    EXPECT_NEAR(ball.begun.point.y, 2, .02);
    // The normal points towards the listener's own side, and the relative velocity is the other's
    // less its own, taken before the bounce: 0 - 60 for the ball.
    EXPECT_EQ(ball.begun.normal, Vector2(-1, 0));
    EXPECT_EQ(wall.begun.normal, Vector2(1, 0));
    EXPECT_EQ(ball.begun.relativeVelocity, Vector2(-60, 0));
    EXPECT_EQ(wall.begun.relativeVelocity, Vector2(60, 0));
}

TEST_F(PhysicsTest, ACollisionOutlastsResizingAndEndsWithTheBody) {
    Start(ballAndFloor);
    Ear &ball = Listen("Ball"), &floor = Listen("Floor");
    for (int step = 0; step < 100; ++step) {
        ObjectAt("Ball").SetLocalScale(Vector3(step / 100.f));
        RunSteps(1);
    }
    EXPECT_THAT(ball.Take(), ElementsAre("begin Floor", "stay Floor"));
    EXPECT_THAT(floor.Take(), ElementsAre("begin Ball", "stay Ball"));

    // Off and on without a step between. The ball's Ear is off with it and misses the end, while
    // the floor hears the old contact end and a new one begin.
    ObjectAt("Ball").SetActive(false);
    ObjectAt("Ball").SetActive(true);
    RunSteps(1);
    EXPECT_THAT(ball.Take(), ElementsAre("begin Floor"));
    EXPECT_THAT(floor.Take(), ElementsAre("end Ball", "begin Ball"));

    ObjectAt("Ball").Destroy();
    RunSteps(3);
    // The destroyed ball still gives one stay, and the end then comes without a collider to name.
    EXPECT_THAT(floor.Take(), ElementsAre("stay Ball", "end gone"));
}

TEST_F(PhysicsTest, AListenerMayChangeAnythingOrFail) {
    Start(ballAndFloor);
    Ear &ball = Listen("Ball"), &floor = Listen("Floor");
    // The throw must neither leave the step nor keep the floor's other listeners from running:
    // Spark comes from the one added next.
    Listen("Floor").onBegin = [&] {
        ObjectAt("Ball").SetActive(false);
        throw Error("Clumsy");
    };
    Listen("Floor").onBegin = [&] {
        SceneObject& spark = SceneObject::Create("Spark");
        spark.AddComponent<RigidBody>().velocity = {5, 0};
        ComponentAt<BoxCollider>("Floor").size = {};
    };
    RunSteps(50);

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Clumsy")));
    EXPECT_THAT(floor.Take(), ElementsAre("begin Ball", "end Ball"));
    // The ball was switched off during the floor's report, before its own, so it hears neither the
    // begin nor the end.
    EXPECT_THAT(ball.Take(), IsEmpty());
    EXPECT_GT(PositionOf("Spark").x, 1);
}

TEST_F(PhysicsTest, APairIsIgnoredFromBeforeItsActivationUntilThatIsTakenBack) {
    Start(R"(
Floor: {position: [0, -1], BoxCollider: {size: [20, 2]}}
A: {active: false, position: [0, 1], RigidBody: {}, CircleCollider: {}}
B: {active: false, position: [0.2, 1], RigidBody: {}, CircleCollider: {}}
)");
    Collider &a = ComponentAt<Collider>("A"), &b = ComponentAt<Collider>("B");
    Ear& ear = Listen("A");
    // Ignoring twice still needs only one taking back, which may come from the other side of the
    // pair.
    a.SetIgnored(b, true);
    a.SetIgnored(b, true);
    a.Object().SetActive(true);
    b.Object().SetActive(true);
    RunSteps(50);
    EXPECT_NEAR(PositionOf("B").x - PositionOf("A").x, .2, 1e-4);
    EXPECT_THAT(ear.Take(), ElementsAre("begin Floor", "stay Floor"));

    b.SetIgnored(a, false);
    RunSteps(50);
    EXPECT_GT(PositionOf("B").x - PositionOf("A").x, .98);
    EXPECT_THAT(ear.Take(), testing::Contains("begin B"));
}

TEST_F(PhysicsTest, InTheScriptModeOnlySimulateLetsTimePass) {
    Start(ballAndFloor);
    EXPECT_THROW(world.Simulate(1), InvalidOperationError);

    world.mode = SimulationMode::Script;
    RunSteps(10);
    // None of these lets time pass: zero, negative, too small to matter, not a number.
    for (const float delta : {0.f, -1.f, 1e-40f, NAN})
        world.Simulate(delta);
    EXPECT_EQ(PositionOf("Ball").y, 1);

    world.Simulate(.05f);
    const Vector3 position = PositionOf("Ball");
    RunFrames(3);
    EXPECT_NEAR(ComponentAt<RigidBody>("Ball").velocity.y, -.4905, 1e-4);
    EXPECT_EQ(PositionOf("Ball"), position);

    // A call from within a report throws, which is recorded as an error, and the outer call must
    // still finish, even for infinite time.
    Listen("Ball").onBegin = [&] { world.Simulate(1); };
    world.Simulate(INFINITY);
    EXPECT_NEAR(PositionOf("Ball").y, .5, .02);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("from a collision report")));
}

TEST_F(PhysicsTest, NoValueBringsTheSolverDown) {
    Start(R"(
Board:
  children:
    A: {RigidBody: {}, BoxCollider: {}, CircleCollider: {}}
    B: {RigidBody: {}, BoxCollider: {}, CircleCollider: {}}
    C: {RigidBody: {}, BoxCollider: {}, CircleCollider: {}}
)");
    world.mode = SimulationMode::Script;
    const std::array values{0.f,   1e-40f, 2e-6f, .01f,   1.f,      -1.f,      3.f,
                            900.f, 1e30f,  NAN,   -3e38f, INFINITY, -INFINITY, .3f};
    std::mt19937 random(1);
    const auto any = [&] { return values[random() % values.size()]; };

    for (int round = 0; round < 3000; ++round) {
        SceneObject& object = ObjectAt("Board").Child(random() % 3);
        SceneObject& moved = round % 7 == 0 ? ObjectAt("Board") : object;
        RigidBody& body = *object.GetComponent<RigidBody>();
        BoxCollider& box = *object.GetComponent<BoxCollider>();
        CircleCollider& circle = *object.GetComponent<CircleCollider>();
        const std::array fields{&body.velocity.x, &body.angularVelocity, &body.gravityScale,
                                &body.damping,    &body.angularDamping,  &box.size.x,
                                &box.size.y,      &box.offset.x,         &box.friction,
                                &box.bounciness,  &circle.radius,        &circle.offset.y,
                                &world.gravity.y};
        const float value = any();
        *fields[random() % fields.size()] = value;
        // Of the remainders 0 to 4, 3 and 4 wrap to 0 and 1, so kind 2 comes about half as often
        // as the others.
        body.kind = static_cast<RigidBody::Kind>(random() % 5 % 3);
        moved.SetLocalPosition({any(), any(), 0});
        moved.SetLocalScale({any(), any(), 1});
        moved.SetLocalAngle(any());
        world.Simulate(round % 50 == 0 ? any() : .04f);
        // The round may just have set a velocity to NaN, which a step of real length has to
        // replace; rounds with a random length may not step at all and are left out.
        if (body.kind != RigidBody::Kind::Static && round % 50 != 0)
            ASSERT_TRUE(std::isfinite(body.velocity.x + body.velocity.y + body.angularVelocity));
    }
}

// Clears the scene as it dies, which runs the hooks of the components.
struct SceneClearer {
    ~SceneClearer() { Scene::Instance().Clear(); }
};

TEST(PhysicsShutdownTest, TheGlobalsMayDieInAnyOrder) {
    const std::array<void (*)(), 3> makers{[] { Scene::Instance(); },
                                           [] { PhysicsWorld::Instance(); },
                                           [] { Global<SceneClearer>(); }};
    // Starts sorted, so next_permutation goes through all 3! = 6 orders before it reports none
    // found.
    std::array order{0, 1, 2};
    do {
        for (const int index : order)
            makers[index]();
        Handle<Ear> ear;
        for (const char* const name : {"A", "B"}) {
            SceneObject& object = SceneObject::Create(name);
            object.AddComponent<RigidBody>();
            object.AddComponent<BoxCollider>();
            ear = object.AddComponent<Ear>();
        }
        // Both boxes are made at the same place, so one step already reports the contact. ear is
        // the last one added, B's, and hears of A.
        PhysicsWorld::Instance().FixedStep();
        EXPECT_THAT(ear->Take(), ElementsAre("begin A"));
        ResetGlobals();
    } while (std::ranges::next_permutation(order).found);
}

} // namespace
} // namespace Kovalt
